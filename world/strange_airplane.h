#pragma once
// The free-flying camera of photo mode, on the camera object: the movement keys fly it along its own axes
// (left Shift sinks), the mouse turns it; both are smoothed.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"

class StrangeAirplane : public eng::Component {
 public:
  static constexpr float kPitchLimit = 89;
  static inline eng::Handle<StrangeAirplane> Instance;

  bool ControlCamera = false;

  eng::Vector2 GoalRotation() const { return _goalRotation; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Set by the scene.
  float _moveSpeed = 5;
  float _moveSmooth = 0;
  float _rotSpeed = 15;
  float _rotationSmooth = 0;

 private:
  eng::Vector3 _currentMovement, _goalMovement, _moveVelocity;
  // (pitch, yaw) in degrees.
  eng::Vector2 _currentRotation, _goalRotation, _velocity;
};
