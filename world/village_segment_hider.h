#pragma once
// Village decoration on ground that a street may grow over: it hides itself once a road lies under it,
// looking two frames after every building placement or removal in the city (VillageSegmentLooks).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

class VillageSegmentHider : public eng::Component {
 public:
  static constexpr const char* _roadTag = "Road";

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VillageSegmentLooks;
  // Enabled decorations in the order they were enabled.
  static inline std::vector<VillageSegmentHider*> _enabled;
  // Building changes heard so far, and how many of them came before this one was enabled.
  static inline uint64_t _changes = 0;
  uint64_t _enabledAfter = 0;
  void HideOnRoad();
};
