/*
 * Swaps the live world for a still image while windows cover the screen. Window show and hide
 * events reach SetCulling through CheckWindows, and it acts only when the covered state changes.
 * On a cover Generate renders the camera, blurs the result if asked and registers it under a fixed
 * sprite name, which SetCulling then hands to the image and the material. Clear takes that
 * registration back.
 */
#include "ambience/camera_disabler.h"

#include <cmath>

#include "ambience/graph_controller.h"
#include "core/ui/abstract_window.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera_capture.h"
#include "engine/render/sprite_library.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/camera_render_data.h"
#include "engine/scene3d/volume.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"

namespace {
constexpr float kCoveredFov = 0.001f;
}

int CameraDisabler::StillSide(int screenSide, float resize) {
  // A side of 1366 at resize 0.5 gives 683, which the integer division takes down to 680. The
  // lower bound of 4 keeps a tiny or zero side from giving an empty image.
  const int rounded = static_cast<int>(std::nearbyint(resize * static_cast<float>(screenSide)));
  return std::max(rounded / 4 * 4, 4);
}

// The window passed in is ignored, since what counts is whether the screen is covered as a whole.
void CameraDisabler::CheckWindows(AbstractWindow*) { SetCulling(AbstractWindow::ScreenOverlaped()); }

void CameraDisabler::SetCulling(bool cull) {
  if (cull == _alreadyCulled) return;
  _alreadyCulled = cull;
  if (_image) _image->gameObject()->SetActive(cull);
  if (!_camera) return;
  if (cull) {
    const float now = eng::Time::time();
    // With a reuse time of 0.3, a still taken at 10.0 serves a cover at 10.2 again, while one at
    // 10.4 takes a new still. The initial -1 lets a cover at time 0 through as well.
    if (now > _lastGenerateTime + _epsilionGenerateTime) {
      Clear();
      Generate();
      _lastGenerateTime = now;
    }
    if (_image) _image->SetSprite(_sprite);
    if (material) material->SetTexture(kTextureParam, _sprite);
  } else if (eng::Time::time() > _lastGenerateTime + _epsilionGenerateTime) {
    Clear();  // past its reuse time nothing shows the still again: the next cover takes a new one
  }
  // Mask and field of view change only after Generate has run, because it renders this same camera
  // and needs it still looking at the world.
  _camera->SetCullingMask(cull ? _uiMask : _defaultMask);
  // Read from the preferences on uncovering, so a choice made in a settings window while covered
  // takes effect now.
  if (_data) _data->renderPostProcessing = cull ? false : GraphController::GetPostProcessing();
  _camera->SetFieldOfView(cull ? kCoveredFov : _defauitFOV);
}

void CameraDisabler::Generate() {
  if (!_camera) return;
  const bool postProcessing = _data && _data->renderPostProcessing;
  // The volume is on for the capture alone; afterwards the camera gets back the post-processing
  // flag it had before.
  if (_useVolume && _volume) {
    _volume->SetEnabled(true);
    if (_data) _data->renderPostProcessing = true;
  }
  const int width = StillSide(eng::ui::Screen::width(), _resize), height = StillSide(eng::ui::Screen::height(), _resize);
  std::optional<eng::render::PixelImage> still = eng::render::CameraCapture::Render(*_camera, width, height);
  if (_useVolume && _volume) {
    _volume->SetEnabled(false);
    if (_data) _data->renderPostProcessing = postProcessing;
  }
  _sprite = kStillSprite;
  if (!still) {
    // Drawn the first time something shows it: a screen-sized fill is most of a start-up's first frame.
    eng::Log::Warning("CameraDisabler: nothing renders the camera; the still stays black");
    eng::render::SpriteLibrary::RegisterDrawn(_sprite, [width, height] {
      return eng::render::PixelImage(width, height, {0, 0, 0, 255});
    });
    return;
  }
  if (_blur) still = _blurObject.FastBlur(std::move(*still), _radius, _iterations);
  eng::render::SpriteLibrary::Register(_sprite, std::move(*still));
}

// An empty name means no still is registered, so repeated calls do nothing.
void CameraDisabler::Clear() {
  if (_sprite.empty()) return;
  eng::render::SpriteLibrary::Unregister(_sprite);
  _sprite.clear();
}

void CameraDisabler::OnEnable() {
  Instance = this;
  const auto cameras = eng::Camera::allCameras();
  _camera = cameras.empty() ? nullptr : cameras.front();
  if (!_camera) eng::Log::Error("CameraDisabler: there is no camera");
  _defauitFOV = _camera ? _camera->fieldOfView() : _defauitFOV;
  _data = _camera ? _camera->gameObject()->GetComponent<eng::CameraRenderData>() : nullptr;
  _onShow = AbstractWindow::OnWindowShow.Add(this, [this](AbstractWindow* w) { CheckWindows(w); });
  _onHide = AbstractWindow::OnWindowHide.Add(this, [this](AbstractWindow* w) { CheckWindows(w); });
  // Pretending to be covered gets SetCulling past its early return, so the camera is put into its
  // uncovered state. The field of view must have been read by then, as SetCulling writes it back.
  _alreadyCulled = true;
  SetCulling(false);
}

void CameraDisabler::OnDisable() {
  if (Instance == this) Instance = nullptr;
  AbstractWindow::OnWindowShow.Remove(_onShow);
  AbstractWindow::OnWindowHide.Remove(_onHide);
  Clear();
}
