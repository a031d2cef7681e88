#pragma once
// The camera rig of the city view: the camera circles and looks down on a pivot on the ground. One finger
// pans the pivot, a twist turns it and a pinch (or the wheel) glides between designer-set zoom steps, each
// with its own pitch, glide speed and fog; between two steps every value is interpolated. A selected built
// point pulls the camera to that point's camera point instead. Other code moves the view with GoToPoint,
// GoToStreet, GoToMyStreet, LookAt and timed orbits (GoRound), or by placing the pivot itself; an enabled rig
// answers the interface's CameraMoves.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/ray.h"
#include "engine/math/vector.h"

namespace eng {
class Camera;
}

class CamMover : public eng::Component {
 public:
  class MinMaxValue {
   public:
    MinMaxValue(float min, float max) : _minValue(min), _maxValue(max) {}
    float GetClampedValue(float v) const;
    float GetMinValue() const { return _minValue; }
    float GetMaxValue() const { return _maxValue; }
    // Strictly between the two.
    bool Check(float v) const { return v > _minValue && v < _maxValue; }
    // (v - min) / (max - min).
    float GetInhValue(float v) const;

    float _minValue;
    float _maxValue;
  };

  struct ZoomStep {
    float Distance = 0;
    float Pitch = 0;
    float MoveSpeed = 0;
    bool LookUp = false;
    bool RotateToGrid = false;
    float FogSmooth = 0;
    float FogEnd = 0;
    float LookUpCoef = 0;
    float FogStart() const;
    // How high above the pivot the camera stands at this step.
    float CameraHeight() const;
  };

  struct RoundMotionInfo {
    eng::Vector3 CenterPoint;
    float _verticalOffset = 0;
    float _radius = 0;
    float _rotationSpeed = 0;
    eng::Vector3 _initOffset;
    float _initTime = 0;
    float _endTime = 0;
    // Starts now, from the camera at cameraPosition.
    RoundMotionInfo(eng::Vector3 center, float radius, float verticalOffset, float rotationSpeed, float motionTime,
                    eng::Vector3 cameraPosition);
    eng::Vector3 GoalPosition(float now) const;
    bool IsRunning(float now) const { return now < _endTime; }
  };

  static inline eng::Handle<CamMover> Instance;
  // How much the current zoom step looks up (0 to 1); read by billboards and labels.
  static inline float UpRotationCoef = 0;
  // Fog end and far clip while the rig does not drive the camera.
  static constexpr float kPassiveFarDistance = 3000;

  bool ControlCamera = true;

  void GoToPoint(eng::Vector3 point);
  // Logs the warning "Street not exists" when the owner has no street slot.
  void GoToStreet(const std::string& ownerId);
  void GoToMyStreet();
  // GoToMyStreet with the camera put at once where it would glide to, at the default zoom step.
  void ShowMyStreetNow();
  // Moves the pivot so that toLookPoint ends up under the screen point canvasPoint once the camera rests.
  void LookAt(eng::Vector3 toLookPoint, eng::Vector3 canvasPoint);
  // The driven camera's ray through the screen point as it will be when its glide has ended; none without
  // a camera.
  std::optional<eng::Ray> RestingRay(eng::Vector3 screen) const;
  void GoRound(eng::Vector3 centerPoint, float radius, float verticalOffset, float rotationSpeed, float motionTime);
  void GoRound(eng::Vector3 centerPoint, float radius, float verticalOffset, int rotations, float commonTime);

  eng::Transform* GetOrigin() const { return _originPoint; }
  float GetZoomValue() const { return _zoomValue; }
  float GetActualZoomValue() const { return _actualZoomValue; }
  int GetCurrentZoomStep() const { return _currentZoomStep; }
  const std::optional<RoundMotionInfo>& GetCurrentRoundMotion() const { return _currentRoundMotion; }
  const std::vector<ZoomStep>& GetZoomSteps() const { return _zoomSteps; }
  // The camera the rig drives: the first of the scene's cameras.
  static eng::Camera* DrivenCamera();

  // The zoom step for a zoom distance, interpolated between its two neighbours.
  ZoomStep GetInterpolatedZoomStep(float zoomDistance) const;
  // Picks the zoom step a strong enough pinch asks for and returns the glide direction towards the
  // current step (positive: nearer).
  float ChooseZoomStep(float zoomInput, float zoomDistance, float rotateInput);
  // Turns a pure-yaw transform smoothly towards the nearest diagonal direction.
  void AlignToGrid(eng::Transform* target, float deltaTime);
  // Usable zoom steps: at least two, sorted by strictly growing distance, the last past max - 0.1.
  // Otherwise false with the reason.
  static bool ValidZoomSteps(const std::vector<ZoomStep>& steps, const MinMaxValue& range, std::string& why);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  // Set by the scene.
  eng::Transform* _originPoint = nullptr;
  eng::Transform* _defaultCamPoint = nullptr;
  float _camLerpT = 10;
  float _camMoveSens = 50;
  float _camMinMoveSens = 10;
  float _camRotSens = 20;
  float _camZoomSens = 5;
  float _autoZoomMinimalSens = 6;
  MinMaxValue _minMaxValue{5, 150};
  std::vector<ZoomStep> _zoomSteps;
  int _defaultZoomStep = 1;
  static constexpr float _zoomStepEpsilion = 10.0f;
  float _allignSmooth = 10;
  MinMaxValue _horizontalBorders{-100, 100};
  MinMaxValue _verticalBorders{-100, 100};

 private:
  static constexpr float _roundPositionLerpT = 0.09f;
  static constexpr float _roundRotationLerpT = 0.3f;

  void CheckZoomSteps();
  void PassiveStep(eng::Camera* camera);
  void DefaultMotion(eng::Camera* camera, float deltaTime);
  // The default camera point of this step, behind the pivot at the current zoom, looking at it.
  void PlaceDefaultCamPoint(const ZoomStep& step);
  void RoundMotion(eng::Camera* camera, float deltaTime);

  int _currentZoomStep = 1;
  float _gridAllignVelocity = 0;
  eng::Transform* _targetCamPoint = nullptr;
  float _zoomValue = 0;
  float _actualZoomValue = 77.5f;
  std::optional<RoundMotionInfo> _currentRoundMotion;
  float _defaultFogStart = 0;
  float _defaultFogEnd = 0;
  // The zoom steps last found usable; a bad set from the scene falls back to them.
  std::vector<ZoomStep> _goodZoomSteps;
};
