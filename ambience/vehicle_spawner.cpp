/*
 * Loads and instantiates every listed template on enable, keeps handles to the cars that carry a
 * Vehicle, and despawns through those handles on disable; a path that fails to load is logged and
 * skipped.
 */
#include "ambience/vehicle_spawner.h"

#include "ambience/vehicle.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

void VehicleSpawner::OnEnable() {
  _vehicles.clear();
  for (const std::string& path : _vehiclePrefs) {
    const eng::Template* tpl = eng::Resources::Load(path);
    if (!tpl) {
      eng::Log::Error("There is no car template " + path);
      continue;
    }
    eng::GameObject* car = eng::Instantiate(*tpl);
    car->SetActive(true);
    if (auto* vehicle = car->GetComponent<Vehicle>()) _vehicles.push_back(vehicle);
  }
}

void VehicleSpawner::OnDisable() {
  // A handle whose car is already gone tests false and is passed over.
  for (const eng::Handle<Vehicle>& vehicle : _vehicles)
    if (vehicle) vehicle->Despawn();
}
