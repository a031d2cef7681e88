#include "ambience/vehicle_path_controller.h"

#include "ambience/vehicle.h"
#include "ambience/vehicle_path.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace {
std::pair<const eng::Transform*, const eng::Transform*> Ends(const VehiclePath& path) {
  const auto& points = path.GetPoints();
  if (points.empty()) return {nullptr, nullptr};
  return {points.front(), points.back()};
}
}  // namespace

bool VehiclePathController::Unchanged() const {
  // No transform anywhere changed since: no point moved.
  if (!_last.valid || _last.revision != VehiclePath::PathsRevision || _last.clock != eng::Transform::stampNow() ||
      _last.ends.size() != VehiclePath::Paths.size())
    return false;
  for (size_t i = 0; i < _last.ends.size(); ++i)
    if (_last.ends[i] != Ends(*VehiclePath::Paths[i])) return false;
  return true;
}

void VehiclePathController::CalculatePaths() {
  // Junctions of many streets ask in the same frame; the successors stand while nothing they read changed.
  if (Unchanged()) return;
  ++_calculations;
  auto paths = VehiclePath::Paths;
  // Each first point is placed once, not once for every curve that may lead to it.
  const VehiclePath::Starts starts = VehiclePath::GatherStarts();
  for (VehiclePath* path : paths) path->CalculateNextPaths(starts);
  _last = {true, VehiclePath::PathsRevision, eng::Transform::stampNow(), {}};
  _last.ends.reserve(VehiclePath::Paths.size());
  for (const VehiclePath* path : VehiclePath::Paths) _last.ends.push_back(Ends(*path));
}

void VehiclePathController::Update() {
  // Nobody sees the cars behind the loading screen: they set off once it is gone.
  if (eng::MainThread::wakesOnWork()) return;
  const float dt = eng::Time::deltaTime();
  for (Vehicle* vehicle : Vehicle::Vehicles) vehicle->OnUpdate(dt);
}

void VehiclePathController::LateUpdate() {
  if (!_due) return;
  _due = false;
  CalculatePaths();
}

void VehiclePathController::OnEnable() { Instance = this; }

void VehiclePathController::OnDisable() {
  if (Instance == this) Instance = nullptr;
  _due = false;
}
