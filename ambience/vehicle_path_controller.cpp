#include "ambience/vehicle_path_controller.h"

#include "ambience/vehicle.h"
#include "ambience/vehicle_path.h"
#include "engine/core/time.h"

void VehiclePathController::CalculatePaths() {
  auto paths = VehiclePath::Paths;
  for (VehiclePath* path : paths) path->CalculateNextPaths();
}

void VehiclePathController::Update() {
  const float dt = eng::Time::deltaTime();
  for (Vehicle* vehicle : Vehicle::Vehicles) vehicle->OnUpdate(dt);
}

void VehiclePathController::OnEnable() { Instance = this; }

void VehiclePathController::OnDisable() {
  if (Instance == this) Instance = nullptr;
}
