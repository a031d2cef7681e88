#include "game/builds_catalog_controller.h"

#include <algorithm>

#include "engine/core/log.h"

BuildsCatalogController::Response BuildsCatalogController::BuildsCatalogResponse;
LiveMap<BuildsCatalogController::BuildType> BuildsCatalogController::AllBuilds;

void BuildsCatalogController::SetBuildsCatalog(Response response) {
  BuildsCatalogResponse = std::move(response);
  auto& types = BuildsCatalogResponse.data.buildTypes;
  std::stable_sort(types.begin(), types.end(),
                   [](const BuildType& a, const BuildType& b) { return a.price < b.price; });
  for (const BuildType& type : types) {
    if (type._id.Text().empty()) {
      eng::Log::Warning("Building type without an id skipped: " + type.name.Text());
      continue;
    }
    AllBuilds.Store(type._id.Text(), type);
  }
}
