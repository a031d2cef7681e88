#pragma once
// The driver of the city's cars: moves every car once a frame, in the order they were enabled, except behind
// the loading screen (while a wake-up on work is held). Recomputes the successors of the curves when the roads
// change.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class Transform;
}

class VehiclePathController : public eng::Component {
 public:
  static inline VehiclePathController* Instance = nullptr;

  // The successor list of every registered curve, in registry order.
  void CalculatePaths();
  // CalculatePaths once the frame's tasks have run: the streets that open segments in one frame share one
  // calculation. Nothing reads the successors between the tasks and the frame's end.
  void CalculatePathsAtFrameEnd() { _due = true; }
  // How many calculations ran (repeats that nothing changed are not counted).
  uint64_t calculations() const { return _calculations; }

  void Update() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What the last calculation read: the registry, each curve's end points, and the transforms' clock.
  struct LastCalculation {
    bool valid = false;
    uint64_t revision = 0;
    uint64_t clock = 0;
    std::vector<std::pair<const eng::Transform*, const eng::Transform*>> ends;
  };
  bool Unchanged() const;
  LastCalculation _last;
  bool _due = false;
  uint64_t _calculations = 0;
};
