/*
 * Shows one of a plot's two fences and hides the sides that have something below them. Enabling
 * lists the creator, picks the fence and probes each side once; later asset changes only pick the
 * fence again.
 */
#include "world/test_border_creator.h"

#include <algorithm>
#include <utility>

#include "core/account/login_controller.h"

void TestBorderCreator::BorderDirection::Check() {
  bool ground = true;
  // A side without a check point counts as free and is shown.
  if (_chekPoint) ground = !eng::Physics::Raycast(eng::Ray(_chekPoint->position(), eng::Vector3::down()), 999, _checkLayer);
  for (eng::GameObject* frame : _borderFrames)
    if (frame) frame->SetActive(ground);
}

void TestBorderCreator::OnEnable() {
  // Only the first enabling adds the entry; the flag keeps a repeated one from listing it twice.
  if (!std::exchange(_listed, true)) _borderCreators.push_back(this);
  ApplyFence();
  for (BorderDirection& direction : _borderDirections) direction.Check();
  LoginController::OnAssetsChanged.Add(this, [this] { ApplyFence(); });
}

void TestBorderCreator::OnDisable() {
  std::erase(_borderCreators, this);
  _listed = false;
  LoginController::OnAssetsChanged.Remove(this);
}

void TestBorderCreator::ApplyFence() {
  const bool elite = LoginController::LoginResponse.data.assets.fencingColor;
  if (_defaultBordersGO) _defaultBordersGO->SetActive(!elite);
  if (_eliteBorderGO) _eliteBorderGO->SetActive(elite);
}
