#include "world/cross_road_controller.h"

#include <algorithm>

bool CrossRoadController::CrossRoad::ShowIfCan(bool isForward, bool isBack, bool isRight, bool isLeft) {
  if (_isForward != isForward || _isBack != isBack || _isRight != isRight || _isLeft != isLeft) return false;
  if (_crossRoadGO) {
    _crossRoadGO->transform()->SetLocalEulerAngles({0, _angle, 0});
    _crossRoadGO->SetActive(true);
  }
  return true;
}

void CrossRoadController::CrossRoad::Hide() {
  if (_crossRoadGO) _crossRoadGO->SetActive(false);
}

void CrossRoadController::CheckAll() {
  auto junctions = CrossRoadControllers;
  for (CrossRoadController* junction : junctions)
    if (junction->isActiveAndEnabled()) junction->Check();
}

bool CrossRoadController::HasRoad(const eng::Transform* probe) const {
  if (!probe) return false;
  eng::Ray ray(probe->position(), probe->up() * -1.0f);
  return eng::Physics::Raycast(ray, _checkDistance, _checkLayers, eng::QueryTriggerInteraction::Ignore);
}

void CrossRoadController::Check() {
  transform()->SetRotation(eng::Quaternion::identity());
  bool forward = HasRoad(_forwardPoint), back = HasRoad(_backPoint), right = HasRoad(_rightPoint), left = HasRoad(_leftPoint);
  HideAll();
  _empty = true;
  for (CrossRoad& candidate : _crossRoads)
    if (candidate.ShowIfCan(forward, back, right, left)) {
      _empty = false;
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
      return;
    }
  if (std::find(CrossRoadControllers.begin(), CrossRoadControllers.end(), this) == CrossRoadControllers.end())
    CrossRoadControllers.push_back(this);
}

void CrossRoadController::OnDisable() { std::erase(CrossRoadControllers, this); }
