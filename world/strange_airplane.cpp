/*
 * While ControlCamera is on, each frame turns the input axes into a goal step and goal angles, and
 * SmoothDamp eases the current ones towards them. OnEnable declares the axes that Update reads.
 */
#include "world/strange_airplane.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "world/city_axes.h"

using eng::Input;
using eng::Vector3;

void StrangeAirplane::OnEnable() {
  CityAxes::Declare();
  Instance = this;
}

void StrangeAirplane::OnDisable() {
  // Another instance may have taken the slot since; it is then left in place.
  if (Instance.get() == this) Instance = nullptr;
}

void StrangeAirplane::Update() {
  if (!ControlCamera) return;
  const float dt = eng::Time::deltaTime(), step = dt * _moveSpeed;
  eng::Transform* t = transform();
  // The goal is this frame's step, not a speed: at speed 5 and a frame of 0.02 s a full axis gives
  // 0.1 units.
  _goalMovement = t->forward() * (Input::GetAxis(CityAxes::kVertical) * step) +
                  t->right() * (Input::GetAxis(CityAxes::kHorizontal) * step) +
                  Vector3::up() * (Input::GetAxis(CityAxes::kJump) * step);
  if (Input::GetKey(eng::KeyCode::LeftShift)) _goalMovement += Vector3::down() * step;
  _currentMovement = Vector3::SmoothDamp(_currentMovement, _goalMovement, _moveVelocity, _moveSmooth, eng::Mathf::Infinity, dt);
  t->Translate(_currentMovement);

  // Yaw is not wrapped at 360, so the smoothing never sees a jump.
  _goalRotation.y += Input::GetAxis(CityAxes::kMouseX) * dt * _rotSpeed;
  _goalRotation.x = eng::Mathf::Clamp(_goalRotation.x - Input::GetAxis(CityAxes::kMouseY) * dt * _rotSpeed, -kPitchLimit, kPitchLimit);
  _currentRotation = eng::Vector2::SmoothDamp(_currentRotation, _goalRotation, _velocity, _rotationSmooth, eng::Mathf::Infinity, dt);
  t->SetRotation(eng::Quaternion::Euler(_currentRotation.x, _currentRotation.y, 0));
}
