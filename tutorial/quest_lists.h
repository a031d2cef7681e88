#pragma once
// The catalogue ids that the one-type quests draw from, by the player's level band.
#include <string>
#include <vector>

namespace quest_lists {

// Building type ids for the building-type quest at level.
const std::vector<std::string>& BuildingTypes(int level);
// Perk ids for the one-perk production quest at level.
const std::vector<std::string>& Perks(int level);

}  // namespace quest_lists
