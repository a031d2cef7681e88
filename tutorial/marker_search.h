#pragma once
// The building markers the onboarding's hand goes to.
#include <string>
#include <vector>

#include "world/building_marker.h"

// The first enabled marker of that kind; with buildIds, the first whose point carries one of them.
BuildingMarker* FirstMarkerOfKind(BuildingMarker::ActualType kind, const std::vector<std::string>* buildIds = nullptr);
