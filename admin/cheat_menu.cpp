#include "admin/cheat_menu.h"

void CheatMenu::SetInfo(const std::string& info) {
  if (Instance) {
    if (Instance->_infoText) Instance->_infoText->SetText(info);
    return;
  }
  _cashedInfo = info;
}

void CheatMenu::OnEnable() {
  Instance = this;
  if (!_cashedInfo.empty() && _infoText) _infoText->SetText(_cashedInfo);
}

void CheatMenu::OnDisable() {
  if (Instance == this) Instance = nullptr;
}
