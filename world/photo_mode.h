#pragma once
// Photo mode: the city without any interface, seen from the free-flying camera. While it is on the camera
// rig lets go of the camera, the tutorial runner is off and every window is destroyed in the frame it opens;
// turning it off hands the camera back and shows the main HUD again. Its toggle is no window, so it stays.
#include "engine/core/component.h"

namespace eng::ui {
class Button;
}

class PhotoMode : public eng::Component {
 public:
  void ChangePhotoMode(bool photoMode);
  bool IsOn() const { return _photoMode; }

  // Binds the toggle.
  void OnEnable() override;
  // Destroys the windows opened this frame while photo mode is on.
  void LateUpdate() override;

  // Set by the scene.
  eng::ui::Button* _changePhotoModeButton = nullptr;

 private:
  bool _photoMode = false;
};
