#pragma once
// A perspective camera. It sits at its transform and looks along the transform's forward axis.
// Screen points are in pixels of the screen it renders to, x right and y up from the bottom-left;
// a screen point's z is the distance in front of the camera along its view axis.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/vector.h"

namespace eng {

class Camera : public Component {
 public:
  // The six sides of the view as world-space tests; made once to test many boxes against one view.
  class ViewVolume {
   public:
    // Whether any part of the box lies inside: false when the whole box lies beyond one side.
    bool Sees(const Bounds& world) const;

   private:
    friend class Camera;
    Vector3 _normal[6];  // a point p lies beyond side i when Dot(_normal[i], p) + _offset[i] > 0
    float _offset[6] = {};
  };

  Camera() { _ticks = false; }

  // Vertical field of view in degrees.
  float fieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float nearClipPlane() const { return _near; }
  void SetNearClipPlane(float d) { _near = d; }
  float farClipPlane() const { return _far; }
  void SetFarClipPlane(float d) { _far = d; }
  int cullingMask() const { return _cullingMask; }
  void SetCullingMask(int mask) { _cullingMask = mask; }

  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }
  // Sizes below one pixel are raised to one.
  void SetPixelSize(int width, int height);
  float aspect() const { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // From the point on the near plane under the screen point, away from the camera.
  Ray ScreenPointToRay(Vector3 screen) const;
  // Whether any part of the box lies inside the view between the clip planes.
  bool CanSee(const Bounds& world) const { return viewVolume().Sees(world); }
  ViewVolume viewVolume() const;

  // The first enabled camera tagged "MainCamera", or none.
  static Camera* main();
  // Enabled cameras in the order they were enabled, with the main camera always first.
  static std::vector<Camera*> allCameras();
  // The first of allCameras(), or none, without making the list.
  static Camera* first();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 ToLocal(Vector3 world) const;
  float TanHalfFov() const;

  float _fieldOfView = 60;
  float _near = 0.3f;
  float _far = 1000;
  int _cullingMask = ~0;
  int _pixelWidth = 1920;
  int _pixelHeight = 1080;
};

}  // namespace eng
