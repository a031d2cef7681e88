#pragma once
// Queries on building records.
#include "game/builds_controller.h"

class BuildingExtentions {
 public:
  // The raid order with the greatest activation, the earlier one on a tie; an empty order when none.
  static BuildsController::RaidOrder GetLastRaid(const BuildsController::Build& build);
};
