#pragma once
// The pedestrian light of a junction: of its two sets of stopper areas (the crossings over one road and
// those over the other) one holds pedestrians while the other lets them walk, and they swap every period.
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

class HumanCrossingLight : public eng::Component {
 public:
  float _period = 15;
  // Set by the scene.
  std::vector<eng::GameObject*> _firstStops, _secondStops;

  void Start() override;
  void Update() override;

 private:
  void Apply();
  bool _firstHeld = true;
  float _time = 0;
};
