#pragma once
// The driver of the city's cars: moves every car once a frame, in the order they were enabled. Recomputes the successors of the curves when the roads change.
#include "engine/core/component.h"

class VehiclePathController : public eng::Component {
 public:
  static inline VehiclePathController* Instance = nullptr;

  // The successor list of every registered curve, in registry order.
  void CalculatePaths();

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
};
