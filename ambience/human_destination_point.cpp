#include "ambience/human_destination_point.h"

#include <algorithm>

void HumanDestinationPoint::OnEnable() {
  if (std::find(AllPoints.begin(), AllPoints.end(), this) == AllPoints.end()) AllPoints.push_back(this);
}

void HumanDestinationPoint::OnDisable() { std::erase(AllPoints, this); }
