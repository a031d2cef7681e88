/*
 * Passes one flag on to the camera, tutorial, banner and windows; the button flips it, and
 * LateUpdate reads it in each frame.
 */
#include "world/photo_mode.h"

#include "core/services/advert_service.h"
#include "core/ui/abstract_window.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "world/cam_mover.h"
#include "world/strange_airplane.h"
#include "world/tutorial_switch.h"

void PhotoMode::OnEnable() {
  if (!_changePhotoModeButton) return;
  // Enabling again would otherwise add a second listener, and one click would toggle twice.
  _changePhotoModeButton->onClick.RemoveAllListeners();
  eng::Handle<PhotoMode> self(this);
  _changePhotoModeButton->onClick.AddListener([self] {
    if (self) self->ChangePhotoMode(!self->_photoMode);
  });
}

void PhotoMode::ChangePhotoMode(bool photoMode) {
  _photoMode = photoMode;
  if (CamMover::Instance) CamMover::Instance->ControlCamera = !photoMode;
  if (StrangeAirplane::Instance) StrangeAirplane::Instance->ControlCamera = photoMode;
  if (TutorialSwitch* tutorials = TutorialSwitch::Installed()) tutorials->SetActive(!photoMode);
  AdvertService::SetBannerHidden(photoMode);
  // The flag is already off here, so LateUpdate leaves the HUD alone.
  if (!photoMode) MainLayerController::ShowWindow("MainHUD");
}

void PhotoMode::LateUpdate() {
  if (_photoMode) AbstractWindow::DestroyAllwindows();
}
