#pragma once
// The driver of the city's cars; recomputes the successors of the curves when the roads change.
#include "engine/core/component.h"

class VehiclePathController : public eng::Component {
 public:
  static inline VehiclePathController* Instance = nullptr;

  // The successor list of every registered curve, in registry order.
  void CalculatePaths();

  void OnEnable() override;
  void OnDisable() override;
};
