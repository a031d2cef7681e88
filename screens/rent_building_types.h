#pragma once
// The building types a tenant may put on a rent point, in the order the rent windows offer them, and the
// catalogue record of one (none when the catalogue lacks it).
#include <string>
#include <vector>

#include "game/builds_catalog_controller.h"

namespace rent_building_types {

const std::vector<std::string>& Ids();
const BuildsCatalogController::BuildType* Find(const std::string& typeId);
// The type's "MarketSprites/" picture; empty when there is none.
std::string Picture(const BuildsCatalogController::BuildType& type);

}  // namespace rent_building_types
