#pragma once
// Makes one car of each template when enabled and sends its cars away when disabled.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class Vehicle;

class VehicleSpawner : public eng::Component {
 public:
  const std::vector<eng::Handle<Vehicle>>& GetVehicles() const { return _vehicles; }

  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene: template paths, one car each (a path may stand more than once).
  std::vector<std::string> _vehiclePrefs;

 private:
  std::vector<eng::Handle<Vehicle>> _vehicles;
};
