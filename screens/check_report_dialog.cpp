#include "screens/check_report_dialog.h"

#include <cstdint>

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "engine/ui/button.h"

bool CheckReportDialog::NeedToShow() {
  const auto& signins = LoginController::LoginResponse.data.signins;
  // Each time as the 32-bit integer the report compares; the difference in 64 bits cannot overflow.
  int64_t away = static_cast<int64_t>(static_cast<int32_t>(signins.last)) - static_cast<int32_t>(signins.prev);
  return away >= 14400 && MainTutorialController::GetScenarioCompleted(3);
}

void CheckReportDialog::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
}
