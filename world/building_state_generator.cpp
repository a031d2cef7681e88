/*
 * Finds which sides of a scaffolding piece face other cells of its footprint, by comparing the
 * ground direction to each cell with each side's own. Generate only switches sides on, so they
 * must start inactive.
 */
#include "world/building_state_generator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {
// Signed angle in degrees from a to b about the vertical axis (both taken in the ground plane).
float SignedAngleAboutUp(eng::Vector3 a, eng::Vector3 b) {
  // Neither vector needs unit length, as atan2 uses only the ratio. From +Z to +X gives cross 1,
  // dot 0, so +90.
  const float cross = a.z * b.x - a.x * b.z;
  const float dot = a.x * b.x + a.z * b.z;
  return std::atan2(cross, dot) * 180.0f / 3.14159265f;
}
}  // namespace

bool BuildingStateGenerator::ScanDirection::OnDirection(eng::Vector3 direction) const {
  // A diagonal neighbour is 45 degrees off and matches no side.
  return std::fabs(SignedAngleAboutUp(direction, _direction)) < degreeEpsilion;
}

void BuildingStateGenerator::ScanDirection::ActivateObjectByDirection(eng::Vector3 direction) {
  if (_directionObj && OnDirection(direction)) _directionObj->SetActive(true);
}

void BuildingStateGenerator::ScanDirection::KillUnactive() {
  if (_directionObj && !_directionObj->activeSelf()) {
    eng::Destroy(_directionObj);
    _directionObj = nullptr;
  }
}

void BuildingStateGenerator::Generate(const std::vector<eng::Vector3>& positions, int myPosIndex, float) {
  // A lone cell has no neighbours, so its hidden sides are destroyed; larger footprints keep
  // theirs hidden.
  if (positions.size() < 2) {
    KillUnactiveParts();
    return;
  }
  const eng::Vector3 own = positions[static_cast<size_t>(myPosIndex)];
  for (size_t i = 0; i < positions.size(); ++i) {
    if (static_cast<int>(i) == myPosIndex) continue;
    const eng::Vector3 direction = (positions[i] - own).normalized();
    for (ScanDirection& scan : _scanDirections) scan.ActivateObjectByDirection(direction);
  }
}

void BuildingStateGenerator::KillUnactiveParts() {
  for (ScanDirection& scan : _scanDirections) scan.KillUnactive();
}
