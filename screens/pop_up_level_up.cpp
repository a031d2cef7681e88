#include "screens/pop_up_level_up.h"

#include <string>

#include "core/account/login_controller.h"
#include "core/util/coroutine_holder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

eng::TaskHandle PopUpLevelUp::_fillLate;

void PopUpLevelUp::InitLate() {
  CoroutineHolder::Holder()->StopCoroutine(_fillLate);
  _fillLate = CoroutineHolder::Holder()->StartCoroutine(FillLate());
}

eng::Task PopUpLevelUp::FillLate() {
  AbstractWindow* window = nullptr;
  while (!AbstractWindow::GetWindowByName("LevelUpMessage", window)) co_await eng::NextFrame();
  if (auto* popUp = dynamic_cast<PopUpLevelUp*>(window)) popUp->SetLevel(LoginController::LoginResponse.data.level);
}

void PopUpLevelUp::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
}

void PopUpLevelUp::SetLevel(int level) {
  if (_levelText) _levelText->SetText(std::to_string(level));
}
