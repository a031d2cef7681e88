/*
 * Routes info text to the enabled menu through a static Instance, which OnEnable sets and
 * OnDisable clears, and passes the cheats on to other controllers.
 */
#include "admin/cheat_menu.h"

#include "admin/level_cheat_controller.h"
#include "ambience/graph_controller.h"
#include "core/account/login_controller.h"
#include "core/util/permissions.h"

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
  for (const auto& button : _cheatButtons)
    if (button) button->SetActive(false);
}

// Each button flips its own state, so buttons that differ beforehand still differ afterwards.
void CheatMenu::ShowHide() {
  for (const auto& button : _cheatButtons)
    if (button) button->SetActive(!button->activeSelf());
}

void CheatMenu::UnlockAll() { Permissions::UnlockAll(); }

void CheatMenu::AddLevel() { LevelCheatController::SetLevel(LoginController::LoginResponse.data.level + 1); }

void CheatMenu::FlipHumand() { GraphController::SetHumans(!GraphController::GetHumans()); }

void CheatMenu::OnDisable() {
  // If another menu was enabled in the meantime, Instance points to that one and must survive this
  // one going off.
  if (Instance == this) Instance = nullptr;
}
