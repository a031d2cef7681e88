/*
 * Scans the registered markers in list order and returns the first match, or null when none fits.
 */
#include "tutorial/marker_search.h"

#include <algorithm>

#include "world/build_point.h"

BuildingMarker* FirstMarkerOfKind(BuildingMarker::ActualType kind, const std::vector<std::string>* buildIds) {
  for (BuildingMarker* marker : BuildingMarker::AllMarkers) {
    if (marker->GetActualType() != kind) continue;
    if (!buildIds) return marker;
    BuildPoint* point = marker->GetBuildPoint();
    // With an id list, a marker without a build point is passed over.
    if (point && std::ranges::find(*buildIds, point->GetBuildInstanceItemId(false)) != buildIds->end()) return marker;
  }
  return nullptr;
}
