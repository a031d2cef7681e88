/*
 * Shows one hand figure at a screen point and takes it away when callers stop asking for it. The
 * placing overloads all end in the one with an index, which projects world points, switches the
 * figure on, moves it and restarts a two-frame countdown. A tutorial therefore repeats the call
 * each frame and needs no call to remove the hand. The static calls reach the component through
 * Instance, which is set on enabling.
 */
#include "tutorial/helper_controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene3d/camera.h"

void HelperController::OnEnable() { Instance = this; }

void HelperController::OnDisable() {
  // Instance is cleared only by its current holder, so disabling an older component does not drop
  // a newer one.
  if (Instance.get() == this) Instance = nullptr;
}

void HelperController::SetHandPosition(eng::Vector3 position, bool worldSpace, bool longTap) {
  SetHandPosition(position, worldSpace, longTap ? Gesture::longTap : Gesture::tap);
}

void HelperController::SetHandPosition(eng::Vector3 position, bool worldSpace, Gesture gesture) {
  SetHandPosition(position, worldSpace, static_cast<int>(gesture));
}

void HelperController::SetHandPosition(eng::Vector3 position, bool worldSpace, int index) {
  HelperController* hand = Instance.get();
  if (!hand || !hand->enabled()) {
    eng::Log::Error("There is no helperController");
    return;
  }
  if (worldSpace) {
    // The city's camera; a scene may hold others (the still behind full-screen windows renders with one).
    eng::Camera* camera = eng::Camera::main();
    // Without a main camera the first of the others serves. With none at all, the world position
    // is used unchanged.
    if (!camera && !eng::Camera::allCameras().empty()) camera = eng::Camera::allCameras().front();
    if (camera) {
      // A point on the screen: the depth the camera gives it would take the figure out of the canvas.
      position = camera->WorldToScreenPoint(position);
      position.z = 0;
    }
  }
  if (eng::Transform* figure = hand->SetGesture(index)) figure->SetPosition(position);
  hand->HideHand(2);
}

eng::Transform* HelperController::SetGesture(int index) {
  if (index < 0 || index >= static_cast<int>(_gestures.size())) {
    eng::Log::Error("There is no gesture " + std::to_string(index));
    index = 0;
  }
  HideGestures(index);
  // The index can still be out of range here when the figure list is empty, hence the second check
  // and the null result.
  return index < static_cast<int>(_gestures.size()) ? _gestures[static_cast<size_t>(index)].get() : nullptr;
}

void HelperController::HideGestures(int ignore) {
  for (size_t i = 0; i < _gestures.size(); ++i)
    if (_gestures[i]) _gestures[i]->gameObject()->SetActive(static_cast<int>(i) == ignore);
}

void HelperController::HideHand(int frames) {
  // Stopping the earlier countdown keeps it from hiding a figure that has just been placed again.
  eng::Scheduler::Stop(_hide);
  _hide = StartCoroutine(HideLater(frames));
}

eng::Task HelperController::HideLater(int frames) {
  co_await eng::WaitFrames(frames);
  // No figure has index -1, so this switches them all off.
  HideGestures(-1);
  _hide = {};
}
