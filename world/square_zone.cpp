/*
 * Check replaces the stored points, while GetActiveBuildPositions filters them anew on each call,
 * so a point's changed state counts without another Check.
 */
#include "world/square_zone.h"

#include "engine/core/game_object.h"

void SquareZone::Check() { _buildpoints = gameObject()->GetComponentsInChildren<BuildPoint>(true); }

std::vector<eng::Vector3> SquareZone::GetActiveBuildPositions() const {
  std::vector<eng::Vector3> out;
  for (BuildPoint* point : _buildpoints)
    if (point->gameObject()->activeInHierarchy() && !point->IsDisput() && !point->IsCrossedByOtherOwners())
      out.push_back(point->transform()->position());
  return out;
}
