/*
 * Checks how the build-type and perk catalogues are sorted, indexed, read from JSON and paired
 * with each other. Both controllers keep their state in static members, so the fixture empties
 * them before and after a test. Perks are assigned straight to PerksCatalogResponse, while build
 * types pass through SetBuildsCatalog, which sorts them and fills AllBuilds. The pairing tests set
 * the perks first and load the types second, then read the collections that join the two
 * catalogues.
 */
#include <gtest/gtest.h>

#include "engine/json/json_read.h"
#include "game/builds_catalog_controller.h"
#include "game/perks_catalog_controller.h"

namespace {

using BuildType = BuildsCatalogController::BuildType;
using Perk = PerksCatalogController::Perk;

// Needs become negative perks and makes become positive ones. The perks of one kind share a single
// _id, such as "t1-n", so they are told apart by perkId. A need's count is text and a product's
// count is a number, as in the server reply.
BuildType Type(const char* id, int price, std::vector<const char*> needs = {}, std::vector<const char*> makes = {}) {
  BuildType type;
  type._id = id;
  type.name = id;
  type.price = price;
  for (const char* need : needs) type.perks.negative.push_back({std::string(id) + "-n", need, "2"});
  for (const char* made : makes) type.perks.positive.push_back({std::string(id) + "-p", made, 10});
  return type;
}

// The order of the antipods matters, because pairing looks at the first one.
Perk MakePerk(const char* id, std::vector<const char*> antipods, int duration = 60) {
  Perk perk;
  perk._id = id;
  perk.name = id;
  perk.duration = duration;
  for (const char* antipod : antipods) perk.antipods.emplace_back(antipod);
  return perk;
}

class CatalogsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    BuildsCatalogController::AllBuilds.Clear();
    BuildsCatalogController::BuildsCatalogResponse = {};
    PerksCatalogController::PerksCatalogResponse = {};
    // Comes after both responses are emptied, since the need and supply lists are derived from
    // them. Run earlier, it would carry the pairs of one test into the next.
    PerksCatalogController::InitSplitedCollections();
  }
  static void LoadTypes(std::vector<BuildType> types) {
    BuildsCatalogController::Response reply;
    reply.data.buildTypes = std::move(types);
    BuildsCatalogController::SetBuildsCatalog(std::move(reply));
  }
  static std::vector<std::string> SortedIds() {
    std::vector<std::string> ids;
    for (const auto& type : BuildsCatalogController::BuildsCatalogResponse.data.buildTypes) ids.push_back(type._id.Text());
    return ids;
  }
  // Walks AllBuilds in its own order, which is the order of first insertion and not an
  // alphabetical one. It agrees with SortedIds after a first load and can differ after a reload.
  static std::vector<std::string> MapIds() {
    std::vector<std::string> ids;
    for (const auto& [id, type] : BuildsCatalogController::AllBuilds) ids.push_back(id);
    return ids;
  }
};

struct SortCase {
  const char* name;
  std::vector<int> prices;
  std::vector<std::string> expected;  // ids are "t" + server index
};

// Prices 300, 100, 100, 200 belong to t0 to t3 and must come out as t1, t2, t3, t0: the two at 100
// keep their server order, so the sort has to be stable. The map is held to the same list, so it
// must be filled after sorting.
TEST_F(CatalogsTest, SortsByPriceKeepingServerOrderOfEqualPrices) {
  const SortCase cases[] = {
      {"equal prices keep order", {300, 100, 100, 200}, {"t1", "t2", "t3", "t0"}},
      {"already sorted", {1, 2, 3}, {"t0", "t1", "t2"}},
      {"reversed", {3, 2, 1}, {"t2", "t1", "t0"}},
      {"all equal", {5, 5, 5}, {"t0", "t1", "t2"}},
      {"single", {7}, {"t0"}},
      {"empty", {}, {}},
      {"negative price first", {0, -1, 0}, {"t1", "t0", "t2"}},
  };
  for (const auto& c : cases) {
    // AllBuilds keeps types that a later load no longer names, so without this the ids of one case
    // would show up in the next.
    Reset();
    std::vector<BuildType> types;
    for (size_t i = 0; i < c.prices.size(); ++i) types.push_back(Type(("t" + std::to_string(i)).c_str(), c.prices[i]));
    LoadTypes(types);
    EXPECT_EQ(SortedIds(), c.expected) << c.name;
    EXPECT_EQ(MapIds(), c.expected) << c.name;
  }
}

TEST_F(CatalogsTest, ReloadOverwritesKnownTypesInPlaceAndKeepsDroppedOnes) {
  LoadTypes({Type("a", 100), Type("b", 200), Type("c", 300)});
  LoadTypes({Type("c", 50), Type("a", 400), Type("d", 10)});
  // The second load sorts to d at 10, c at 50 and a at 400, and replaces the response list. In
  // AllBuilds a and c keep their places with new prices, d is appended, and b stays at 200
  // although the reply dropped it.
  EXPECT_EQ(SortedIds(), (std::vector<std::string>{"d", "c", "a"}));
  EXPECT_EQ(MapIds(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(BuildsCatalogController::AllBuilds.Find("a")->price, 400);
  EXPECT_EQ(BuildsCatalogController::AllBuilds.Find("b")->price, 200);
}

TEST_F(CatalogsTest, TypeWithoutIdIsNotIndexed) {
  BuildType nameless = Type("x", 1);
  // Leaves the id unset rather than empty. The check for "" below makes sure such a type is not
  // filed under an empty key either.
  nameless._id.Reset();
  LoadTypes({nameless, Type("a", 2)});
  EXPECT_EQ(MapIds(), (std::vector<std::string>{"a"}));
  EXPECT_FALSE(BuildsCatalogController::AllBuilds.Contains(""));
}

TEST_F(CatalogsTest, ReadsTheCatalogueReplyWithOpponentCountAsText) {
  const char* text = R"({"status":"ok","data":{"buildTypes":[{"dwellers":{"category":"low","limits":[4,8]},
    "perks":{"positive":[{"_id":"p1","perkId":"bread","count":12}],"negative":[{"_id":"n1","perkId":"need_flour","opponentPerkCount":"3"}]},
    "buildingTime":120,"_id":"bakery","name":"Bakery","description":"d","price":900,"dwellersRent":5,"landRent":7,
    "buildCategory":"production","minUserLevel":2}]},"timestamp":1700000000})";
  BuildsCatalogController::Response reply;
  auto result = eng::json::Read(text, reply);
  ASSERT_TRUE(result.clean) << result.error;
  const auto& type = reply.data.buildTypes.at(0);
  EXPECT_EQ(type.dwellers.limits, (std::vector<int32_t>{4, 8}));
  // The opponent count arrives quoted and stays text, while count is read as the number 12.
  EXPECT_EQ(type.perks.negative.at(0).opponentPerkCount.Text(), "3");
  EXPECT_EQ(type.perks.positive.at(0).count, 12);
  EXPECT_EQ(type.minUserLevel, 2);
}

TEST_F(CatalogsTest, PerkLookupsCopyTheFirstMatchAndLeaveTheRecordOtherwise) {
  PerksCatalogController::PerksCatalogResponse.data.perks = {MakePerk("grain", {"need_grain"}, 60),
                                                              MakePerk("grain", {}, 99), MakePerk("need_grain", {"grain"}, 180)};
  Perk perk = MakePerk("kept", {}, 5);
  EXPECT_TRUE(PerksCatalogController::GetPerkByPerkItemId("grain", perk));
  // Two records carry the id "grain"; 60 rather than 99 shows that the first one wins.
  EXPECT_EQ(perk.duration, 60);

  perk = MakePerk("kept", {}, 5);
  // A miss here leaves the caller's record alone, so "kept" survives. The Out variant overwrites
  // the record on a miss with an unset id and zero numbers, so a caller that keeps a fallback in
  // the record cannot swap one for the other.
  EXPECT_FALSE(PerksCatalogController::GetPerkByPerkItemId("unknown", perk));
  EXPECT_EQ(perk._id.Text(), "kept");
  EXPECT_FALSE(PerksCatalogController::GetPerkByPerkItemIdOut("unknown", perk));
  EXPECT_FALSE(perk._id.IsSet());
  EXPECT_EQ(perk.duration, 0);
  EXPECT_EQ(perk.cost, 0);

  EXPECT_TRUE(PerksCatalogController::GetPositivePerkByNegativePerkId("need_grain", perk));
  EXPECT_EQ(perk._id.Text(), "grain");
  perk = MakePerk("kept", {});
  EXPECT_FALSE(PerksCatalogController::GetPositivePerkByNegativePerkId("need_tools", perk));
  EXPECT_EQ(perk._id.Text(), "kept");
}

TEST_F(CatalogsTest, PerkPowerIsOnePerDurationAndZeroWithoutDuration) {
  // Power is 1 divided by the duration, so 60 gives 1/60. A duration of 0 gives 0 instead of a
  // division by zero.
  EXPECT_FLOAT_EQ(MakePerk("a", {}, 60).GetPower(), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(MakePerk("a", {}, 0).GetPower(), 0.0f);
}

TEST_F(CatalogsTest, PairsNeedsWithTheFirstAntipodFirstPairingWins) {
  PerksCatalogController::PerksCatalogResponse.data.perks = {
      MakePerk("need_a", {"supply", "other"}), MakePerk("need_b", {"supply"}), MakePerk("need_none", {}),
      MakePerk("need_c", {"supply_c"}),
  };
  LoadTypes({Type("t1", 1, {"need_a", "need_none"}, {"supply"}), Type("t2", 2, {"need_b", "need_a", "missing"}, {"orphan", "supply"}),
             Type("t3", 3, {"need_c"}, {})});

  // Ids are listed once, in the order in which the sorted types mention them, so the second need_a
  // in t2 adds nothing. An id unknown to the perk catalogue is still listed; it just has no pair.
  EXPECT_EQ(PerksCatalogController::GetNegativePerksIds(),
            (std::vector<std::string>{"need_a", "need_none", "need_b", "missing", "need_c"}));
  EXPECT_EQ(PerksCatalogController::GetPositivePerksIds(), (std::vector<std::string>{"supply", "orphan"}));

  struct PairCase {
    const char* needed;
    const char* expected;  // nullptr: no pair
  };
  const PairCase needs[] = {{"need_a", "supply"}, {"need_b", "supply"}, {"need_none", nullptr},
                            {"missing", nullptr}, {"need_c", "supply_c"}, {"supply", nullptr}};
  for (const auto& c : needs) {
    auto antipod = PerksCatalogController::GetAntipodFromNegative(c.needed);
    EXPECT_EQ(antipod.IsSet(), c.expected != nullptr) << c.needed;
    if (c.expected) {
      EXPECT_EQ(antipod.Text(), c.expected) << c.needed;
    }
  }
  // need_a and need_b both name supply first, yet the way back from supply keeps need_a, which the
  // types mention earlier. supply_c has a pair though no type makes it, so pairs come from the
  // needs' antipods and not from the list of products.
  const PairCase supplies[] = {{"supply", "need_a"}, {"supply_c", "need_c"}, {"orphan", nullptr}, {"need_a", nullptr}};
  for (const auto& c : supplies) {
    auto antipod = PerksCatalogController::GetAntipodFromPositive(c.needed);
    EXPECT_EQ(antipod.IsSet(), c.expected != nullptr) << c.needed;
    if (c.expected) {
      EXPECT_EQ(antipod.Text(), c.expected) << c.needed;
    }
  }
}

TEST_F(CatalogsTest, CollectionsBuiltBeforeTheCatalogueAreRebuiltOnceItArrives) {
  // These reads run while both catalogues are empty and can leave empty collections behind.
  // Loading the types must replace them, or the lookups below would go on finding nothing.
  EXPECT_TRUE(PerksCatalogController::GetNegativePerksIds().empty());
  EXPECT_FALSE(PerksCatalogController::GetAntipodFromNegative("need_a").IsSet());

  PerksCatalogController::PerksCatalogResponse.data.perks = {MakePerk("need_a", {"supply"})};
  LoadTypes({Type("t1", 1, {"need_a"}, {"supply"})});
  EXPECT_EQ(PerksCatalogController::GetNegativePerksIds(), (std::vector<std::string>{"need_a"}));
  EXPECT_EQ(PerksCatalogController::GetAntipodFromNegative("need_a").Text(), "supply");
  EXPECT_EQ(PerksCatalogController::GetAntipodFromPositive("supply").Text(), "need_a");
}

TEST_F(CatalogsTest, PerksWithoutIdsAndEmptyFirstAntipodsMakeNoEntries) {
  PerksCatalogController::PerksCatalogResponse.data.perks = {MakePerk("need_a", {""})};
  BuildType type = Type("t1", 1, {"need_a"}, {});
  // An unset perkId and an empty one are both skipped. The empty antipod of need_a makes no pair,
  // but need_a itself is still listed.
  type.perks.negative.push_back({"x", eng::json::NullableString(), "1"});
  type.perks.positive.push_back({"y", "", 1});
  LoadTypes({type});
  EXPECT_EQ(PerksCatalogController::GetNegativePerksIds(), (std::vector<std::string>{"need_a"}));
  EXPECT_TRUE(PerksCatalogController::GetPositivePerksIds().empty());
  EXPECT_FALSE(PerksCatalogController::GetAntipodFromNegative("need_a").IsSet());
}

}  // namespace
