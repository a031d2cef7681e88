#include "admin/cheat_menu.h"

#include "engine/text/rich_text_escape.h"

namespace {
// The info comes from outside (deep links): no tag in it is interpreted.
void Show(eng::ui::Text& text, const std::string& info) { text.SetText(eng::EscapeRichText(info)); }
}  // namespace

void CheatMenu::SetInfo(const std::string& info) {
  if (Instance) {
    if (Instance->_infoText) Show(*Instance->_infoText, info);
    return;
  }
  _cashedInfo = info;
}

void CheatMenu::OnEnable() {
  Instance = this;
  if (!_cashedInfo.empty() && _infoText) Show(*_infoText, _cashedInfo);
}

void CheatMenu::OnDisable() {
  if (Instance == this) Instance = nullptr;
}
