#pragma once
// The turning places at the ends of a street segment: each is shown while no road goes on beyond its end,
// so that the cars on an unfinished street turn back there.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class RoadEndTurns : public eng::Component {
 public:
  struct End {
    eng::Transform* probe = nullptr;  // above the road beyond the end
    eng::GameObject* turn = nullptr;  // holds the curve that turns back
  };
  static inline std::vector<RoadEndTurns*> All;

  // Checks every enabled segment's ends; called where the junctions are checked, before the curves'
  // successors are recomputed.
  static void CheckAll();
  void Check();
  // What a check leaves the end's turn: shown while no road lies under its probe.
  bool Shows(const End& end) const;

  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene.
  std::vector<End> _ends;
  int _checkLayers = 0;

 private:
  // The last check, taken again while nothing its rays read changed and its turns are as it left them.
  struct LastCheck {
    bool valid = false;
    uint64_t physics = 0;  // Physics::changeStamp() of its rays
    uint64_t stamp = 0;    // Transform::stampNow() once its turns were set
    int layers = 0;
    std::vector<End> ends;
    std::vector<bool> shown;
  };
  bool Unchanged() const;
  LastCheck _last;
};
