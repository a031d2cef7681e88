#include "ambience/vehicle_path_controller.h"

#include "ambience/vehicle.h"
#include "ambience/vehicle_path.h"
#include "engine/core/time.h"

void VehiclePathController::CalculatePaths() {
  auto paths = VehiclePath::Paths;
  // Each first point is placed once, not once for every curve that may lead to it.
  const VehiclePath::Starts starts = VehiclePath::GatherStarts();
  for (VehiclePath* path : paths) path->CalculateNextPaths(starts);
}

void VehiclePathController::Update() {
  const float dt = eng::Time::deltaTime();
  for (Vehicle* vehicle : Vehicle::Vehicles) vehicle->OnUpdate(dt);
}

void VehiclePathController::OnEnable() { Instance = this; }

void VehiclePathController::OnDisable() {
  if (Instance == this) Instance = nullptr;
}
