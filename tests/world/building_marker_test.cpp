// The building rule of the marker kinds: which kind a building shows for each state of its record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"
#include "world/building_marker.h"

namespace {

using Build = BuildsController::Build;
using Kind = BuildingMarker::ActualType;
using Raid = BuildingMarker::RaidMarks;

// The marker rule looks up the supplier and the catalogue in static maps, so the fixture fills
// them before a test and empties them afterwards. The ids stored here ("bread", "mill",
// "mill_flour") are the ones Healthy() names in its need; renaming one side alone would turn the
// healthy case into a building whose supplier is unknown.
class BuildingRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildsController::GameStarted();
    // The need "bread" is supplied by "flour", whose cycle is 60 s; a need cycle of 600 s takes up to 10.
    PerksCatalogController::Perk need, supply;
    need._id = "bread";
    need.duration = 600;
    need.antipods = {eng::json::NullableString("flour")};
    supply._id = "flour";
    supply.duration = 60;
    PerksCatalogController::PerksCatalogResponse = {};
    PerksCatalogController::PerksCatalogResponse.data.perks = {need, supply};
    Build supplier;
    supplier._id = "mill";
    supplier.started = true;
    BuildsController::AllBuilds.Store("mill", supplier);
    BuildsController::Positive line;
    line._id = "mill_flour";
    line.perkId = "flour";
    BuildsController::AllPositivePerks.Store("mill_flour", line);
  }
  void TearDown() override {
    BuildsController::GameStarted();
    PerksCatalogController::PerksCatalogResponse = {};
  }

  // A started, built own building whose need is supplied well enough.
  static Build Healthy() {
    Build build;
    build._id = "bakery";
    build.started = true;
    build.building = Build::Building{};
    build.building->progress = 100;
    BuildsController::Negative need;
    need.perkId = "bread";
    need.opponentPerkId = "mill_flour";
    need.opponentBuildId = "mill";
    // Five cycles of 60 s make 300 s, within the need's 600 s, so the supply counts as fast
    // enough.
    need.opponentPerkCount = 5;
    need.progress = 40;
    build.perksProduce.negative.push_back(need);
    BuildsController::Positive product;
    // With 3 of 10 produced there is still room in the warehouse; Full() raises the 3 to 10, where
    // the product counts as full.
    product.count = 10;
    product.producedCount = 3;
    build.perksProduce.positive.push_back(product);
    return build;
  }
  static void Demolishing(Build& b) {
    b.destroying = Build::Building{};
    b.destroying->progress = 30;
  }
  static void Full(Build& b) { b.perksProduce.positive.front().producedCount = 10; }
  // The supplier takes 20 x 60 s for a 600 s need: too slow.
  static void SlowSupply(Build& b) { b.perksProduce.negative.front().opponentPerkCount = 20; }
};

// Cases that fulfil two conditions at once fix the order of the rule: demolition beats a raid,
// activation beats a reward, construction beats activation, and a bad supply is reported only once
// the need is at 100.
TEST_F(BuildingRuleTest, OwnBuildingKindFollowsTheFirstMatchingState) {
  struct Case {
    const char* label;
    std::function<void(Build&)> change;
    Raid raid;
    Kind kind;
  };
  const std::vector<Case> cases{
      {"healthy building shows the default kind", [](Build&) {}, {}, Kind::None},
      {"demolished while under attack: none wins", [](Build& b) { Demolishing(b); }, {.raidDefend = true}, Kind::None},
      {"raided building that may be defended", [](Build&) {}, {.raidDefend = true}, Kind::RaidDefend},
      {"finished, not started, with a reward: activation first",
       [](Build& b) {
         b.started = false;
         b.reward = Build::Reward{};
       },
       {}, Kind::NeedActivation},
      {"reward to claim", [](Build& b) { b.reward = Build::Reward{}; }, {}, Kind::Level},
      {"under construction", [](Build& b) { b.building->progress = 99; }, {}, Kind::Building},
      {"not started while under construction", [](Build& b) {
         // Both construction and activation would apply here. Construction wins, so a building
         // asks for activation only after its timer reaches 100.
         b.started = false;
         b.building->progress = 40;
       },
       {}, Kind::Building},
      {"need without supplier", [](Build& b) { b.perksProduce.negative.front().opponentBuildId = {}; }, {}, Kind::NoAlliance},
      {"slow supplier and the need is empty", [](Build& b) {
         // 20 x 60 s is 1200 s against a need of 600 s, and 100 means the need has run out. Both
         // are required: the next two cases keep the slow supply at 99 and no longer show it.
         SlowSupply(b);
         b.perksProduce.negative.front().progress = 100;
       },
       {}, Kind::BadAlliance},
      {"slow supplier, need at 99, product full", [](Build& b) {
         SlowSupply(b);
         b.perksProduce.negative.front().progress = 99;
         Full(b);
       },
       {}, Kind::FullProducts},
      {"slow supplier, need at 99", [](Build& b) {
         SlowSupply(b);
         b.perksProduce.negative.front().progress = 99;
       },
       {}, Kind::None},
      {"supplier gone from the maps: the supply is not bad", [](Build& b) {
         // No record is stored under this id, so no supply time can be worked out. That differs
         // from a need with no supplier id at all, which gives NoAlliance.
         b.perksProduce.negative.front().opponentBuildId = "razed";
         b.perksProduce.negative.front().progress = 100;
       },
       {}, Kind::None},
      {"full warehouse", [](Build& b) { Full(b); }, {}, Kind::FullProducts},
      {"no need and no construction timer: counts as built", [](Build& b) {
         // Without a need the supply checks have nothing to test, and a missing construction timer
         // must not be read as unfinished, so the rule gets as far as the full product.
         b.perksProduce.negative.clear();
         b.building.reset();
         Full(b);
       },
       {}, Kind::FullProducts},
  };
  for (const Case& c : cases) {
    Build build = Healthy();
    c.change(build);
    // Mafia is passed as the current kind and None as the default. No case expects Mafia, so a
    // rule that merely left the current kind in place would fail.
    EXPECT_EQ(BuildingMarker::KindForBuilding(build, true, c.raid, false, Kind::Mafia, Kind::None), c.kind) << c.label;
  }
}

TEST_F(BuildingRuleTest, AnotherPlayersBuildingChangesOnlyInADisputeCellWithThePlayer) {
  struct Case {
    const char* label;
    bool raidable;
    Raid raid;
    Kind kind;
  };
  // The first two rows carry the same raid marks and differ only in the shared cell: without it
  // the current kind, Level, stays. With both marks set the final attack wins over joining.
  const std::vector<Case> cases{
      {"outside any shared cell the kind stays", false, {.raidAttack = true, .raidFinalAttack = true}, Kind::Level},
      {"raid to complete", true, {.raidAttack = true, .raidFinalAttack = true}, Kind::RaidFinal},
      {"raid to join", true, {.raidAttack = true}, Kind::RaidAttack},
      {"nothing to do: default", true, {}, Kind::Blocked},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildingMarker::KindForBuilding(Healthy(), false, c.raid, c.raidable, Kind::Level, Kind::Blocked), c.kind)
        << c.label;
}

}  // namespace
