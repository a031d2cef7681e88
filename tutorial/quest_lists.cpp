/*
 * Keeps fixed groups of ids and joins neighbouring ones into a list for each of seven level bands.
 * Both public functions turn the level into a band and return that band's list by reference. The
 * lists are built on the first call and then stay unchanged, so a returned reference remains valid
 * while the program runs.
 */
#include "tutorial/quest_lists.h"

#include <initializer_list>

namespace {
using Group = std::vector<std::string>;

// The groups are ordered by the bands that use them. Moving an id to another group changes the
// levels at which it can be drawn.
const Group kBuildA = {"889b370c-ff8d-42be-b104-5a708824c2bc", "640c26eb-ed38-4a35-989a-5304c2f61e5c",
                       "ca947f1c-34b2-4d4b-ae75-648b02e00e27", "744ff164-ff5b-48f9-bbf4-d6e160f05fdc",
                       "ca950894-8a71-4954-b622-96bc0621f210", "aebc1356-573d-4fe4-aa91-f8d33f203134"};
const Group kBuildB = {"6c141037-75af-4f7d-b0bd-0032adac940f", "e1ec9cc9-97d0-4112-b420-4b570d05da98",
                       "dbd2b6be-3859-40ca-b5a0-95b423f26bc1", "f13a105c-0c02-43db-a7be-90d3c9ce9cf4"};
const Group kBuildC = {"9278e873-777e-4872-bd42-0492ae3f7d35", "60732aae-3fa2-4b34-adcf-8c2f58eebd6d",
                       "d4e32066-ed11-4457-8ec1-366710de4d39", "d2b3768f-8cca-47b9-88bc-fdf4a1a02e3e"};
const Group kBuildD = {"4b664719-03a2-461c-900b-6bd4378b1e02", "6820ff92-c31a-4785-b742-b8c8a41f8a62",
                       "9b0ed70b-914e-4f10-8692-0b187be3198e", "08443faf-0181-4070-9b0b-d2ac3f2480cb"};
const Group kBuildE = {"0dd1d875-9795-4f0b-8bbc-368329608a5a", "1fe35f1b-4fac-4583-8ac1-baf25e479d3e",
                       "7464364a-0380-4dee-9dd8-aff963f37fab", "2cc3f468-61e2-4aec-b0bd-d4f52f5f694f",
                       "c480bb31-394b-4cde-97b5-ef8dfdd6beda"};
const Group kBuildF = {"3040ef3e-ba1e-493b-8940-fb049178d3cf", "eade77a5-d127-499b-bc11-cf2c71f84e2b",
                       "f3258c8a-f4aa-4b1f-886c-6dc10cb1d565", "a0ad115a-736b-45f8-8f02-ec3d032fafd3",
                       "063fae03-35b8-49a3-8a55-6962c8094aa0"};
const Group kBuildG = {"97f6f16b-85d3-42b8-a491-692055489969", "4f414e87-9677-4c3b-aa5e-a088e729b157",
                       "3c71e645-386d-499f-b0ec-13e9ad66ef67"};

// The perk groups follow the same scheme as the building groups, but their sizes differ, so code
// drawing from a list must use its actual size.
const Group kPerkP = {"4cc244ae-ee29-41d9-ba15-f7c543fd95d2", "6739a9fb-dacf-4622-91d7-273dc91fc41f",
                      "52d4d6e5-b328-4182-8988-093e30c35256", "78990803-ce98-48b6-8a93-fae89121d7c3"};
const Group kPerkQ = {"03ed6779-9c08-444a-ad09-ad0fd038da24", "121b638a-909a-47a8-acdf-37bbfae88c41"};
const Group kPerkR = {"be2cb412-e9c1-4e53-bc1c-3f2bf52fdd21", "d5304a68-32b5-443c-853f-12a52a9d1019",
                      "c49bfe4b-fc38-4642-b095-69cb05ce63ef", "684290ad-1ba5-46f9-8dcb-956bdc5c067d"};
const Group kPerkS = {"b65fb980-5288-4e7e-ac02-5cdebadde5d9", "430cf02d-4496-43ec-b92b-12c5fa3b1079",
                      "5f964b6b-5fe2-4987-ac72-1c4ea4fe55d1"};
const Group kPerkT = {"47680c16-728c-4369-b025-2f439216eeb6", "f3c819d4-debc-4b9a-aeba-bd7b69c1d90c",
                      "6a2913fb-8dc5-4caa-b8ed-dc2756cc6b11"};
const Group kPerkU = {"add92f21-b56c-4b1a-a376-551e1238fc32", "7807935e-7c1f-4f68-944e-424ba4fee763"};
const Group kPerkV = {"0b6a9131-0252-4375-a455-c0e35136d618", "f3fc9d81-b535-46ef-b2c5-7f92e0e92d06",
                      "5f451279-173c-49ed-801b-800e3459d1e7", "4fe78021-2dad-4cd2-89a0-a7400a410fed"};

// Copies the groups one after another in the order given. Repeated ids are kept, so an id placed
// in two joined groups would appear twice in the list.
Group Join(std::initializer_list<const Group*> groups) {
  Group list;
  for (const Group* group : groups) list.insert(list.end(), group->begin(), group->end());
  return list;
}

// The band of a level: below 5, then two levels a band, 15 and above the last.
int Band(int level) {
  // This cut also keeps the index from going negative: level 1 would give (1 - 3) / 2 = -1.
  if (level < 5) return 0;
  // Without this cut level 17 would give 7, one past the last band.
  if (level >= 15) return 6;
  // Integer division pairs the levels: 5 and 6 give 1, 7 and 8 give 2, 13 and 14 give 5.
  return (level - 3) / 2;
}
}  // namespace

namespace quest_lists {

const std::vector<std::string>& BuildingTypes(int level) {
  // There must be exactly seven entries, one for each result of Band(). Apart from the first, each
  // band joins two neighbouring groups, so passing into the next band replaces only part of the
  // choice. Level 6 draws from A and B, ten ids, and level 7 from B and C, eight ids. The groups
  // are copied here, so the first call must come after this file's constants have been
  // initialised.
  static const std::vector<Group> bands = {Join({&kBuildA}),           Join({&kBuildA, &kBuildB}),
                                           Join({&kBuildB, &kBuildC}), Join({&kBuildC, &kBuildD}),
                                           Join({&kBuildD, &kBuildE}), Join({&kBuildE, &kBuildF}),
                                           Join({&kBuildF, &kBuildG})};
  return bands[Band(level)];
}

const std::vector<std::string>& Perks(int level) {
  // The entries must match Band() here too. Level 4 gets the four ids of P alone, level 5 adds the
  // two of Q, and level 7 drops P for R.
  static const std::vector<Group> bands = {Join({&kPerkP}),          Join({&kPerkP, &kPerkQ}),
                                           Join({&kPerkQ, &kPerkR}), Join({&kPerkR, &kPerkS}),
                                           Join({&kPerkS, &kPerkT}), Join({&kPerkT, &kPerkU}),
                                           Join({&kPerkU, &kPerkV})};
  return bands[Band(level)];
}

}  // namespace quest_lists
