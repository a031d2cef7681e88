#pragma once
// While a window covers the screen, the city is not drawn: the world is taken once as a blurred still,
// shown behind the windows, and the game camera keeps only the interface layers and a field of view of
// 0.001. The last covering window closing gives the camera back its layers, field of view and the player's
// post-processing setting, and lets go of the still once past its reuse time. Instance is set while enabled.
#include <string>

#include "ambience/blur.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/scene3d/material.h"

class AbstractWindow;

namespace eng {
class Camera;
class CameraRenderData;
class Volume;
namespace ui {
class Image;
}
}  // namespace eng

class CameraDisabler : public eng::Component {
 public:
  static inline CameraDisabler* Instance = nullptr;
  // The sprite name the still is registered under while it lives.
  static constexpr const char* kStillSprite = "CameraDisabler/Still";
  static constexpr const char* kTextureParam = "_texture";

  // The still's size for a screen: resize times each side, rounded half to even, then down to a multiple of 4.
  static int StillSide(int screenSide, float resize);

  void CheckWindows(AbstractWindow* window);
  void SetCulling(bool cull);
  // Takes a new still of the world.
  void Generate();
  void Clear();
  bool IsCulled() const { return _alreadyCulled; }
  bool HasStill() const { return !_sprite.empty(); }
  float GetDefaultFov() const { return _defauitFOV; }

  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene.
  eng::ui::Image* _image = nullptr;
  eng::MaterialPtr material;
  int _defaultMask = ~0;
  int _uiMask = 0;
  bool _blur = true;
  int _radius = 10;
  int _iterations = 2;
  float _resize = 1;
  bool _useVolume = false;
  eng::Volume* _volume = nullptr;
  float _epsilionGenerateTime = 0.3f;

 private:
  bool _alreadyCulled = false;
  eng::Camera* _camera = nullptr;
  eng::CameraRenderData* _data = nullptr;
  float _defauitFOV = 60;
  std::string _sprite;
  Blur _blurObject;
  float _lastGenerateTime = -1;
  eng::ListenerId _onShow = 0, _onHide = 0;
};
