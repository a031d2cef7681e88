/*
 * Keeps the hand above one marker and judges the outcome by that marker's kind. Walk() picks its
 * goal once, so other markers of the same kind do not draw the hand away.
 */
#include "tutorial/marker_hint_tutorial.h"

#include "core/ui/abstract_window.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "hud/main_main_hud.h"
#include "tutorial/helper_controller.h"
#include "tutorial/marker_search.h"

bool MarkerHintTutorial::CanStart() {
  if (!MainMainHUD::Instance || AbstractWindow::CurrentWindowsCount() > 1 || BuildingMarker::AllMarkers.empty())
    return false;
  return FirstMarkerOfKind(GoalKind()) != nullptr;
}

eng::Task MarkerHintTutorial::Walk() {
  co_await eng::NextFrame();
  const BuildingMarker::ActualType kind = GoalKind();
  // The handle lets the loop notice a marker that has been destroyed, which also counts as done.
  eng::Handle<BuildingMarker> goal(FirstMarkerOfKind(kind));
  if (!goal) {
    Fail();
    co_return;
  }
  const AbstractWindow::WindowsCondition windows = AbstractWindow::CurrentCondition();
  // The kind is tested before the windows, so a tap that changes the marker and opens a window in
  // the same frame is a success.
  while (goal && goal->GetActualType() == kind) {
    if (!(AbstractWindow::CurrentCondition() == windows)) {
      Fail();
      co_return;
    }
    HelperController::SetHandPosition(goal->transform()->position() + eng::Vector3{0, kHandHeight, 0}, true,
                                      HelperController::Gesture::tap);
    co_await eng::NextFrame();
  }
  Done();
}
