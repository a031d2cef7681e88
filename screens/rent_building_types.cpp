/*
 * Holds a fixed list of building type ids and looks up a type's catalogue record and picture.
 */
#include "screens/rent_building_types.h"

#include "core/util/sprites.h"

namespace rent_building_types {

const std::vector<std::string>& Ids() {
  // Built once on the first call; the returned reference stays valid until the program ends, so
  // callers need no copy.
  static const std::vector<std::string> ids{
      "89e1817e-fe23-431d-b8e0-eaa6ff4665c1", "5998a4bd-4d28-4d17-bd58-e1a3e0e6fb47",
      "1e4150a7-8b51-465b-84bb-0be671ca5dad", "f13a105c-0c02-43db-a7be-90d3c9ce9cf4",
      "973263ec-7c23-4a44-a032-7a041dfe2fca", "6c141037-75af-4f7d-b0bd-0032adac940f",
      "744ff164-ff5b-48f9-bbf4-d6e160f05fdc", "a0ad115a-736b-45f8-8f02-ec3d032fafd3",
      "4b664719-03a2-461c-900b-6bd4378b1e02", "640c26eb-ed38-4a35-989a-5304c2f61e5c",
      "ca950894-8a71-4954-b622-96bc0621f210", "dbd2b6be-3859-40ca-b5a0-95b423f26bc1",
      "9278e873-777e-4872-bd42-0492ae3f7d35", "d4e32066-ed11-4457-8ec1-366710de4d39",
  };
  return ids;
}

const BuildsCatalogController::BuildType* Find(const std::string& typeId) {
  // Gives null when the type is missing, so callers must test the result before they use the
  // record.
  return BuildsCatalogController::AllBuilds.Find(typeId);
}

std::string Picture(const BuildsCatalogController::BuildType& type) {
  return Sprites::GetMarketSprite(type.name.Text()).value_or("");
}

}  // namespace rent_building_types
