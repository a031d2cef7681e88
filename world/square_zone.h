#pragma once
// A square of a segment whose build points feed the territory outline.
#include <vector>

#include "engine/core/component.h"
#include "world/subtree_kind_slots.h"
#include "world/build_point.h"

class SquareZone : public eng::Component {
 public:
  static constexpr int kSubtreeKind = kSquareZoneKind;
  SquareZone() { CountInSubtree(kSubtreeKind); }

  // Collects the points below it, inactive ones included.
  void Check();
  // The same, when its object's points are known to be these (collected from it with nothing changed since).
  void Check(const std::vector<BuildPoint*>& points) { _buildpoints = points; }
  const std::vector<BuildPoint*>& GetBuildboints() const { return _buildpoints; }
  // Positions of its active points that are neither disputed nor covered by another owner's building.
  std::vector<eng::Vector3> GetActiveBuildPositions() const;

 private:
  std::vector<BuildPoint*> _buildpoints;
};
