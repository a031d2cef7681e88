#include "ambience/vehicle_path_controller.h"

#include "ambience/vehicle_path.h"

void VehiclePathController::CalculatePaths() {
  auto paths = VehiclePath::Paths;
  for (VehiclePath* path : paths) path->CalculateNextPaths();
}

void VehiclePathController::OnEnable() { Instance = this; }

void VehiclePathController::OnDisable() {
  if (Instance == this) Instance = nullptr;
}
