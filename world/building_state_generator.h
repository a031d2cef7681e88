#pragma once
// Shapes one scaffolding piece of a footprint: the side pieces that face other cells of the same building
// are switched on, so neighbouring pieces join up.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"

class BuildingStateGenerator : public eng::Component {
 public:
  struct ScanDirection {
    static constexpr float degreeEpsilion = 2.0f;
    eng::GameObject* _directionObj = nullptr;
    eng::Vector3 _direction{0, 0, 1};

    // True when the direction lies within degreeEpsilion of _direction about the vertical axis.
    bool OnDirection(eng::Vector3 direction) const;
    void ActivateObjectByDirection(eng::Vector3 direction);
    void KillUnactive();
  };

  // cellSize is not used.
  void Generate(const std::vector<eng::Vector3>& positions, int myPosIndex, float cellSize);
  void KillUnactiveParts();

  // Set by the template.
  std::vector<ScanDirection> _scanDirections;
};
