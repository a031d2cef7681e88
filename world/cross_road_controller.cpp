/*
 * Picks the road model of each junction from what lies under its four probes. Enabled junctions
 * register in a shared list that CheckAll walks; Check casts the rays, hides the models and shows
 * the match. What it read and left is kept in _last, which Unchanged compares with the present
 * state before new rays are cast.
 */
#include "world/cross_road_controller.h"

#include <algorithm>
#include <utility>

#include "ambience/vehicle_path.h"
#include "world/road_end_turns.h"

bool CrossRoadController::CrossRoad::ShowIfCan(bool isForward, bool isBack, bool isRight, bool isLeft) {
  // The match is exact in both directions: a model with forward, right and left is refused where a
  // road also lies behind.
  if (_isForward != isForward || _isBack != isBack || _isRight != isRight || _isLeft != isLeft) return false;
  if (_crossRoadGO) {
    // The exchange empties the member before the call, so the maker runs once even if it leads
    // back here. It runs before SetActive, so the model is complete when it appears.
    if (_makeOnFirstShow) std::exchange(_makeOnFirstShow, nullptr)(*_crossRoadGO);
    _crossRoadGO->transform()->SetLocalEulerAngles({0, _angle, 0});
    _crossRoadGO->SetActive(true);
  }
  return true;
}

void CrossRoadController::CrossRoad::Hide() {
  if (_crossRoadGO) _crossRoadGO->SetActive(false);
}

void CrossRoadController::CheckAll() {
  const VehiclePath::LeavingTogether leaving;
  // Walks a copy, because OnEnable and OnDisable edit the registered list and a check can switch
  // objects on or off.
  auto junctions = CrossRoadControllers;
  for (CrossRoadController* junction : junctions)
    if (junction->isActiveAndEnabled()) junction->Check();
  RoadEndTurns::CheckAll();
}

bool CrossRoadController::HasRoad(const eng::Transform* probe) const {
  if (!probe) return false;
  // The ray follows the probe's own downward axis, so a tilted probe looks sideways. A missing
  // probe counts as a side without a road.
  eng::Ray ray(probe->position(), probe->up() * -1.0f);
  return eng::Physics::Raycast(ray, _checkDistance, _checkLayers, eng::QueryTriggerInteraction::Ignore);
}

CrossRoadController::Candidate CrossRoadController::CrossRoad::Signature() const {
  return {_crossRoadGO, _angle, {_isForward, _isBack, _isRight, _isLeft}};
}

void CrossRoadController::Remember(uint64_t physics, int shown) {
  // Models that change the colliders make the rays depend on the check itself: never reuse those.
  _last.valid = eng::Physics::changeStamp() == physics;
  _last.physics = physics;
  // Taken after the model has been turned by its angle. An earlier stamp would make that turn look
  // like a change and force new rays next time.
  _last.stamp = eng::Transform::stampNow();
  _last.layers = _checkLayers;
  _last.probes = {_forwardPoint, _backPoint, _rightPoint, _leftPoint};
  _last.candidates.clear();
  for (const CrossRoad& c : _crossRoads) _last.candidates.push_back(c.Signature());
  _last.shown = shown;
}

bool CrossRoadController::Unchanged() const {
  if (!_last.valid || _last.layers != _checkLayers ||
      _last.probes != std::array<const eng::Transform*, 4>{_forwardPoint, _backPoint, _rightPoint, _leftPoint} ||
      _last.candidates.size() != _crossRoads.size() || eng::Physics::changeStamp() != _last.physics ||
      transform()->worldStamp() > _last.stamp)
    return false;
  for (const eng::Transform* probe : _last.probes)
    if (probe && probe->worldStamp() > _last.stamp) return false;
  for (size_t i = 0; i < _crossRoads.size(); ++i) {
    const CrossRoad& c = _crossRoads[i];
    if (!(_last.candidates[i] == c.Signature())) return false;
    // Catches models switched from outside. If 2 was shown, only candidate 2 may be active; if -1
    // was stored, none may be.
    if (c._crossRoadGO && c._crossRoadGO->activeSelf() != (static_cast<int>(i) == _last.shown)) return false;
  }
  const eng::GameObject* shown = _last.shown >= 0 ? _crossRoads[static_cast<size_t>(_last.shown)]._crossRoadGO : nullptr;
  return !shown || shown->transform()->worldStamp() <= _last.stamp;
}

void CrossRoadController::Check() {
  if (Unchanged()) {
    // Listeners hear the same signal as after a full check, and nothing when no model is shown.
    if (_last.shown >= 0) OnChecked.Raise();
    return;
  }
  _last.valid = false;
  // Comes before the rays, because probes parented to the junction turn with it.
  transform()->SetRotation(eng::Quaternion::identity());
  const uint64_t physics = eng::Physics::changeStamp();
  bool forward = HasRoad(_forwardPoint), back = HasRoad(_backPoint), right = HasRoad(_rightPoint), left = HasRoad(_leftPoint);
  HideAll();
  _empty = true;
  const std::array<bool, 4> found{forward, back, right, left};
  // Counted before anything is shown, so the result can be remembered before OnChecked runs
  // listeners. No match is stored as -1. With two matches both models are shown and OnChecked is
  // raised twice, but nothing is remembered, as one index cannot describe them.
  const auto matches =
      std::count_if(_crossRoads.begin(), _crossRoads.end(), [&](const CrossRoad& c) { return c.Signature().sides == found; });
  if (matches == 0) Remember(physics, -1);
  for (size_t i = 0; i < _crossRoads.size(); ++i)
    if (_crossRoads[i].ShowIfCan(forward, back, right, left)) {
      _empty = false;
      if (matches == 1) Remember(physics, static_cast<int>(i));
      OnChecked.Raise();
    }
}

void CrossRoadController::HideAll() {
  for (CrossRoad& candidate : _crossRoads) candidate.Hide();
}

void CrossRoadController::OnEnable() {
  eng::Vector3 here = transform()->position();
  for (CrossRoadController* other : CrossRoadControllers)
    if (other != this && (other->transform()->position() - here).sqrMagnitude() < _epsilion) {
      gameObject()->SetActive(false);
      // Must leave the loop at once: the deactivation can run OnDisable, which edits the list
      // being walked.
      return;
    }
  if (std::find(CrossRoadControllers.begin(), CrossRoadControllers.end(), this) == CrossRoadControllers.end())
    CrossRoadControllers.push_back(this);
}

void CrossRoadController::OnDisable() { std::erase(CrossRoadControllers, this); }
