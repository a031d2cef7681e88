/*
 * Looks up the required level before opening the window; the callback captures copies, so it does
 * not depend on the caller's string.
 */
#include "world/locked_action_notice.h"

#include "core/ui/pop_up_layer_controller.h"
#include "world/feature_windows.h"

void ShowLockedActionNotice(const std::string& caseName, PermissionType permission) {
  const int level = Permissions::GetRequiredLevel(permission);
  PopUpLayerController::ShowWindowProtected("LockedActionPopUp", [caseName, level](AbstractWindow* window) {
    FeatureWindows::Current().InitLockedAction(window, caseName, level);
  });
}
