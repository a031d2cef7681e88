/*
 * Keeps AllPoints in step with enabling and disabling, with _listed guarding against a second
 * entry.
 */
#include "ambience/human_destination_point.h"

#include <algorithm>
#include <utility>

void HumanDestinationPoint::OnEnable() {
  if (!std::exchange(_listed, true)) AllPoints.push_back(this);
}

void HumanDestinationPoint::OnDisable() {
  std::erase(AllPoints, this);
  _listed = false;
}
