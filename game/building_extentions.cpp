#include "game/building_extentions.h"

#include <limits>

BuildsController::RaidOrder BuildingExtentions::GetLastRaid(const BuildsController::Build& build) {
  BuildsController::RaidOrder latest;
  int64_t best = std::numeric_limits<int64_t>::min();
  for (const auto& order : build.raids.list) {
    if (order.activation > best) {
      best = order.activation;
      latest = order;
    }
  }
  return latest;
}
