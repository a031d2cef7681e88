/*
 * Checks building records and their perk lines on their own, without merging them into the game.
 * Progress, stock and power are computed on lines filled in by hand, JSON texts are read into
 * records and written back, and the latest raid is picked from lists of orders. The tests on the
 * shared static maps go through a fixture that empties them before and after, because leftovers
 * would change the result of the next test. The map type itself is then driven by random steps on
 * local instances and compared with a std::map.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "game/building_extentions.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/live_map.h"
#include "game/perks_catalog_controller.h"

namespace {

using Build = BuildsController::Build;
using Positive = BuildsController::Positive;
using Negative = BuildsController::Negative;

// The defaults describe a running line: a stop of 0 means not stopped, the warehouse holds 10 and
// is empty. The progress argument is a percentage and matters only for a stopped line.
Positive Line(int64_t start, int64_t finish, int64_t stop = 0, int progress = 0, int count = 10, int produced = 0) {
  Positive line;
  line.start = start;
  line.finish = finish;
  line.stop = stop;
  line.progress = progress;
  line.count = count;
  line.producedCount = produced;
  return line;
}

// One line, the moment it is looked at, and the two answers expected for that moment. The name is
// printed when a case fails.
struct ProgressCase {
  const char* name;
  Positive line;
  double now;
  float progress;
  int predicted;
};

TEST(PositivePerk, ProgressAndPredictedStockAtTheBoundaries) {
  // A stopped line ignores now and uses its percentage: 40 gives 0.4 and 100 gives one finished
  // cycle, so 2 becomes 3. A warehouse that is already full or overfull predicts its present
  // stock. A period of zero or less cannot be divided by, so progress is 0 before finish and 1
  // from then on.
  const ProgressCase cases[] = {
      {"at start", Line(1000, 1100), 1000, 0.0f, 0},
      {"half way", Line(1000, 1100), 1050, 0.5f, 0},
      {"at finish", Line(1000, 1100), 1100, 1.0f, 1},
      {"one and a half cycles", Line(1000, 1100), 1150, 1.5f, 1},
      {"past finish grows by cycles, beyond capacity", Line(1000, 1100, 0, 0, 3, 2), 1400, 4.0f, 6},
      {"before start", Line(1000, 1100), 950, -0.5f, -1},
      {"stopped reports frozen progress", Line(1000, 1100, 1050, 40), 99999, 0.4f, 0},
      {"stopped at 100", Line(1000, 1100, 1050, 100, 10, 2), 0, 1.0f, 3},
      {"full warehouse predicts the stock", Line(1000, 1100, 0, 0, 5, 5), 5000, 40.0f, 5},
      {"overfull warehouse predicts the stock", Line(1000, 1100, 0, 0, 5, 9), 5000, 40.0f, 9},
      {"zero duration before finish", Line(1000, 1000), 999, 0.0f, 0},
      {"zero duration at finish", Line(1000, 1000), 1000, 1.0f, 1},
      {"finish before start", Line(1100, 1000), 2000, 1.0f, 1},
      {"unset times", Line(0, 0), 1700000000, 1.0f, 1},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(c.line.GetProgress(c.now), c.progress) << c.name;
    EXPECT_EQ(c.line.GetProducedCountPredict(c.now), c.predicted) << c.name;
  }
}

TEST(PositivePerk, PredictedStockNeverOverflows) {
  // The period is one second and the stock is one below capacity, so the full warehouse rule does
  // not apply and the cycles really are added. At 1e15 they far exceed 32 bits and the result must
  // stop at the maximum; a time that is not a number must leave the stock as it is.
  Positive line = Line(0, 1, 0, 0, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max() - 1);
  EXPECT_EQ(line.GetProducedCountPredict(1e15), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(line.GetProducedCountPredict(std::numeric_limits<double>::quiet_NaN()), std::numeric_limits<int32_t>::max() - 1);
}

struct PowerCase {
  int64_t start, finish;
  int count;
  float power;
};

TEST(NegativePerk, PowerIsCountPerSecondOfThePeriod) {
  // Three units over 1000..1360 give 3 / 360 per second. A period of zero or below gives a power
  // of 0 in place of a division.
  const PowerCase cases[] = {{0, 100, 50, 0.5f}, {1000, 1360, 3, 3.0f / 360.0f}, {5, 5, 10, 0.0f}, {10, 5, 10, 0.0f},
                             {0, 86400, 0, 0.0f}};
  for (const auto& c : cases) {
    Negative need;
    need.start = c.start;
    need.finish = c.finish;
    need.opponentPerkCount = c.count;
    // The duration itself is not clamped: 10..5 gives -5, and only the power treats that as zero.
    EXPECT_EQ(need.Duration(), c.finish - c.start);
    EXPECT_FLOAT_EQ(need.GetPower(), c.power) << c.start << ".." << c.finish;
  }
}

TEST(BuildRecord, OptionalTimersAndRewardKeepAbsentDistinctFromPresent) {
  const char* bare = R"({"_id":"b1","perksProduce":{"positive":[],"negative":[]}})";
  // The same object is read into three times, so the last read also shows that null clears values
  // left by the one before.
  Build build;
  ASSERT_TRUE(eng::json::Read(bare, build).clean);
  EXPECT_FALSE(build.building.has_value());
  EXPECT_FALSE(build.destroying.has_value());
  EXPECT_FALSE(build.reward.has_value());
  EXPECT_FALSE(build.IsUnderConstruction());
  EXPECT_FALSE(build.IsBeingDestroyed());

  const char* timers = R"({"building":{"time":60,"start":1,"finish":61,"progress":100},
    "destroying":{"time":60,"start":1,"finish":61,"progress":20},"reward":{"count":0,"experience":0}})";
  ASSERT_TRUE(eng::json::Read(timers, build).clean);
  ASSERT_TRUE(build.building.has_value());
  // The timer is present, but a progress of 100 means the construction is over. The destroying
  // timer at 20 still counts as running.
  EXPECT_FALSE(build.IsUnderConstruction());
  EXPECT_TRUE(build.IsBeingDestroyed());
  ASSERT_TRUE(build.reward.has_value());
  // A reward of zero is still a reward; only a missing or null one reads as absent.
  EXPECT_EQ(build.reward->count, 0);

  const char* nulls = R"({"building":null,"destroying":null,"reward":null})";
  ASSERT_TRUE(eng::json::Read(nulls, build).clean);
  EXPECT_FALSE(build.building || build.destroying || build.reward);

  // Written back, absent stays absent and present stays present.
  Build roundTrip;
  // The read of nulls left both timers unset, so the written text carries one optional value that
  // is set and two that are not.
  build.reward = Build::Reward{2, 150};
  ASSERT_TRUE(eng::json::Read(eng::json::Write(build), roundTrip).clean);
  EXPECT_FALSE(roundTrip.building.has_value());
  ASSERT_TRUE(roundTrip.reward.has_value());
  EXPECT_EQ(roundTrip.reward->experience, 150);
}

TEST(BuildRecord, SupplierIdsMissingNullOrEmptyReadAsAbsent) {
  struct Case {
    const char* json;
    bool linked;
  };
  const Case cases[] = {
      {R"({"_id":"p"})", false},
      {R"({"_id":"p","opponentPerkId":null,"opponentBuildId":null})", false},
      {R"({"_id":"p","opponentPerkId":"","opponentBuildId":""})", false},
      {R"({"_id":"p","opponentPerkId":"n1","opponentBuildId":"b2"})", true},
  };
  for (const auto& c : cases) {
    // Both kinds of line are read from the same text, because each holds its own pair of supplier
    // ids and both must follow the same rule.
    Positive line;
    Negative need;
    ASSERT_TRUE(eng::json::Read(c.json, line).clean) << c.json;
    ASSERT_TRUE(eng::json::Read(c.json, need).clean) << c.json;
    EXPECT_EQ(line.opponentPerkId.IsSet(), c.linked) << c.json;
    EXPECT_EQ(line.opponentBuildId.IsSet(), c.linked) << c.json;
    EXPECT_EQ(need.opponentPerkId.IsSet(), c.linked) << c.json;
    // An empty id comes out as null too, so writing a record does not keep an empty id apart from
    // a missing one.
    EXPECT_EQ(eng::json::ToJson(line)["opponentPerkId"].is_null(), !c.linked) << c.json;
  }
}

TEST(BuildRecord, ReadsTheRecordInFieldOrder) {
  const char* text = R"({"prices":{"original":100,"custom":0},"location":{"cityId":"c","regionId":"r","streetId":"s"},
    "perksProduce":{"positive":[{"_id":"p1","perkId":"grain","start":1,"finish":61,"stop":0,"connected":0,"progress":0,
    "price":25,"count":10,"producedCount":3}],"negative":[{"_id":"n1","perkId":"need_x","start":1,"finish":181,"stop":0,
    "opponentPerkId":"p9","opponentBuildId":"b9","connected":5,"progress":50,"opponentPerkCount":4,"opponentPerkCountBought":2}]},
    "dwellers":{"list":[],"total":0,"category":"low","limit":8,"rent":3,"totalActive":-2,"progress":0},"fees":{"land":12},
    "raids":{"lastCancel":0,"canCancel":true,"canCancelTimestamp":0,"list":[],"stat":{"activated":0,"nonactivated":0,"canceled":0,"total":0}},
    "properties":{"comfort":3},"level":2,"disabled":false,"started":true,"_id":"b1","owner":"u1","typeId":"farm",
    "position":{"x":1,"y":4,"angle":90},"createdAt":1700000000})";
  Build build;
  auto result = eng::json::Read(text, build);
  // Only some of the fields are compared below. For the others, such as fees, location and the
  // raid statistics, this check is what shows that they were read without complaint.
  ASSERT_TRUE(result.clean) << result.error;
  EXPECT_EQ(build.perksProduce.positive.at(0).producedCount, 3);
  EXPECT_EQ(build.perksProduce.negative.at(0).opponentBuildId.Text(), "b9");
  // The number of active dwellers may be negative and must keep its sign.
  EXPECT_EQ(build.dwellers.totalActive, -2);
  EXPECT_EQ(build.properties.at("comfort"), 3);
  EXPECT_EQ(build.position.y, 4);
  EXPECT_TRUE(build.started);
}

// Fills in just the id and the activation time, the two values by which the raid test tells orders
// apart.
BuildsController::RaidOrder Order(const char* id, int64_t activation) {
  BuildsController::RaidOrder order;
  order._id = id;
  order.activation = activation;
  return order;
}

TEST(ServerAmounts, AmountsAndTimesAbove32BitsReadWhole) {
  // Above the largest unsigned 32-bit number, 4294967295. Cut to 32 bits it would become
  // 1410065407, and being odd it has no exact float either, so the equality checks notice both
  // kinds of loss.
  constexpr int64_t kBig = 9'999'999'999;
  const std::string big = std::to_string(kBig);
  Build build;
  ASSERT_TRUE(eng::json::Read(R"({"_id":"b1","prices":{"original":)" + big + R"(,"custom":)" + big +
                                  R"(},"building":{"time":)" + big + R"(,"start":1,"finish":2,"progress":100},)" +
                                  R"("perksProduce":{"positive":[{"_id":"p1","price":)" + big + R"(}]},)" +
                                  R"("dwellers":{"rent":)" + big + R"(},"fees":{"land":)" + big +
                                  R"(},"properties":{"lastRent":)" + big + R"(},"reward":{"experience":)" + big + "}}",
                              build)
                  .clean);
  EXPECT_EQ(build.prices.original, kBig);
  EXPECT_EQ(build.prices.custom, kBig);
  EXPECT_EQ(build.building->time, kBig);
  EXPECT_EQ(build.perksProduce.positive[0].price, kBig);
  EXPECT_EQ(build.dwellers.rent, kBig);
  EXPECT_EQ(build.fees.land, kBig);
  EXPECT_EQ(build.properties.at("lastRent"), kBig);
  EXPECT_EQ(build.reward->experience, kBig);

  // The catalogue carries the same kind of amounts as the building records, so its types must be
  // as wide, or a price would differ between the two.
  BuildsCatalogController::BuildType type;
  ASSERT_TRUE(eng::json::Read(R"({"_id":"t","buildingTime":)" + big + R"(,"price":)" + big + R"(,"dwellersRent":)" +
                                  big + R"(,"landRent":)" + big + "}",
                              type)
                  .clean);
  EXPECT_EQ(type.buildingTime, kBig);
  EXPECT_EQ(type.price, kBig);
  EXPECT_EQ(type.dwellersRent, kBig);
  EXPECT_EQ(type.landRent, kBig);

  PerksCatalogController::Perk perk;
  ASSERT_TRUE(eng::json::Read(R"({"_id":"p","cost":)" + big + R"(,"duration":)" + big + "}", perk).clean);
  EXPECT_EQ(perk.cost, kBig);
  EXPECT_EQ(perk.duration, kBig);
}

TEST(LastRaid, GreatestActivationEarlierWinsTies) {
  struct Case {
    std::vector<BuildsController::RaidOrder> orders;
    const char* expected;  // nullptr: empty order
  };
  // Equal activations keep the earlier order, so a later one replaces it only when strictly
  // greater. The negative pair shows that the search may not start from 0: -1 beats -3 and must
  // still be found.
  const Case cases[] = {
      {{}, nullptr},
      {{Order("a", 5)}, "a"},
      {{Order("a", 5), Order("b", 9), Order("c", 7)}, "b"},
      {{Order("a", 9), Order("b", 9)}, "a"},
      {{Order("a", -3), Order("b", -1)}, "b"},
  };
  for (const auto& c : cases) {
    Build build;
    build.raids.list = c.orders;
    auto last = BuildingExtentions::GetLastRaid(build);
    // An unset id is how a caller recognises that the building has had no raid.
    EXPECT_EQ(last._id.IsSet(), c.expected != nullptr);
    if (c.expected) {
      EXPECT_EQ(last._id.Text(), c.expected);
    } else {
      EXPECT_EQ(last.activation, 0);
    }
  }
}

// Empties the static maps and the perk catalogue around each test. Reset covers what these tests
// fill; a test that stores into another shared map has to add it there.
class LiveMapsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    BuildsController::AllBuilds.Clear();
    BuildsController::AllPositivePerks.Clear();
    PerksCatalogController::PerksCatalogResponse = {};
  }
};

TEST_F(LiveMapsTest, LookupsNeverInsertAndIterateInFirstStoreOrder) {
  Build build;
  build._id = "b2";
  BuildsController::AllBuilds.Store("b2", build);
  build._id = "b1";
  BuildsController::AllBuilds.Store("b1", build);
  build.level = 7;
  // Storing a known id replaces the record but keeps its place, so the order below stays b2, b1
  // and does not follow the ids or the latest store.
  BuildsController::AllBuilds.Store("b2", build);

  Build out;
  // A marker: a failed TryGet must leave the caller's object untouched, so 99 has to survive.
  out.level = 99;
  EXPECT_FALSE(BuildsController::AllBuilds.TryGet("missing", out));
  EXPECT_EQ(out.level, 99);
  EXPECT_EQ(BuildsController::AllBuilds.Find("missing"), nullptr);
  EXPECT_FALSE(BuildsController::AllBuilds.Contains("missing"));
  // Three failed lookups have gone before, so a size of 2 shows that none of them added an empty
  // record.
  EXPECT_EQ(BuildsController::AllBuilds.Size(), 2u);

  std::vector<std::string> order;
  for (const auto& [id, record] : BuildsController::AllBuilds) order.push_back(id);
  EXPECT_EQ(order, (std::vector<std::string>{"b2", "b1"}));
  ASSERT_TRUE(BuildsController::AllBuilds.TryGet("b2", out));
  EXPECT_EQ(out.level, 7);

  // A copy handed out does not change the stored record.
  out.level = 1;
  EXPECT_EQ(BuildsController::AllBuilds.Find("b2")->level, 7);
}

TEST_F(LiveMapsTest, IsPerkLinkedLogsUnknownIdsAndSetsBadLinkOnlyWhenLinked) {
  PerksCatalogController::PerksCatalogResponse.data.perks.push_back({});
  // The reference points into the catalogue's list, so no further perk may be added while it is in
  // use.
  auto& grain = PerksCatalogController::PerksCatalogResponse.data.perks.back();
  grain._id = "grain";
  grain.duration = 90;  // 900 / 90 = 10 units per link period: bad above 5

  struct Case {
    const char* name;
    const char* perkId;
    const char* opponent;
    int produced;
    bool linked;
    bool badLink;  // value after the call, starting from true for unlinked lines
  };
  // At 90 s per unit the limit is 5: a stock of 5 is still good and 6 is bad. An unlinked line
  // does not write the flag, so true stays even with 50 in stock. A perk without a catalogue entry
  // has no limit to compare with, and even 1000 reads as good.
  const Case cases[] = {
      {"unlinked keeps badLink", "grain", "", 50, false, true},
      {"linked under half", "grain", "n1", 5, true, false},
      {"linked over half", "grain", "n1", 6, true, true},
      {"linked, perk not in catalogue", "unknown", "n1", 1000, true, false},
  };
  for (const auto& c : cases) {
    Positive line;
    line._id = "line";
    line.perkId = c.perkId;
    line.opponentPerkId = c.opponent;
    line.producedCount = c.produced;
    BuildsController::AllPositivePerks.Store("line", line);
    bool badLink = true;
    EXPECT_EQ(BuildsController::IsPerkLinked("line"), c.linked) << c.name;
    EXPECT_EQ(BuildsController::IsPerkLinked("line", badLink), c.linked) << c.name;
    EXPECT_EQ(badLink, c.badLink) << c.name;
  }

  eng::LogCapture log;
  bool badLink = true;
  EXPECT_FALSE(BuildsController::IsPerkLinked("ghost"));
  EXPECT_FALSE(BuildsController::IsPerkLinked("ghost", badLink));
  EXPECT_TRUE(badLink);
  // Two calls, one per overload, each log the unknown id once.
  EXPECT_EQ(log.Count("Try to get non exist perk by id ghost"), 2u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Try to get non exist perk by id ghost"));
  EXPECT_FALSE(BuildsController::AllPositivePerks.Contains("ghost"));
}

TEST_F(LiveMapsTest, PerkLinesOfARemovedBuildingStillAnswer) {
  Build build;
  build._id = "b1";
  Positive line;
  line._id = "p1";
  line.opponentPerkId = "n1";
  build.perksProduce.positive.push_back(line);
  BuildsController::AllBuilds.Store("b1", build);
  // The line is stored under its own id as well as inside the building, and the link check asks
  // this map, so removing b1 does not affect the answer.
  BuildsController::AllPositivePerks.Store("p1", line);
  EXPECT_TRUE(BuildsController::AllBuilds.Remove("b1"));
  EXPECT_TRUE(BuildsController::IsPerkLinked("p1"));
}

// A pointer from Find, kept while Shape() holds, must be what Find gives: random stores (new and known ids),
// removals (present and missing), clears and assignments, checked after every step against a plain model.
// Lookups by a std::string, a view, a record's text and a literal agree.
TEST(LiveMapShapeTest, WhileTheShapeHoldsFindAnswersAsBefore) {
  // Five ids over thousands of steps mean that each operation meets both stored and missing ones.
  // The long id covers text that does not fit inside a string object.
  const std::vector<std::string> ids{"a", "b", "c", "a-much-longer-id-than-any-inline-text", "e"};
  LiveMap<int> map;
  LiveMap<int> other;
  std::map<std::string, int> model;
  // What Find returned for an id after the latest step, null included, and the shape the map had
  // then.
  struct Seen {
    const int* found;
    uint64_t shape;
  };
  std::map<std::string, Seen> seen;
  // The fixed seed makes each run take the same steps, so a failing step number can be reproduced.
  std::mt19937 random(7);
  int shapeChanges = 0, holds = 0;
  for (int step = 0; step < 4000; ++step) {
    const std::string& id = ids[random() % ids.size()];
    const uint64_t before = map.Shape();
    const bool known = model.contains(id);
    switch (random() % 8) {
      case 0:
      case 1:
      case 2:
        map.Store(id, step);
        model[id] = step;
        // Only a new id may change the shape. Overwriting a known one must keep its value at the
        // same address, or pointers held by callers would go stale unnoticed.
        EXPECT_EQ(map.Shape() != before, !known) << "store " << id;
        break;
      case 3:
      case 4:
        EXPECT_EQ(map.Remove(id), known);
        model.erase(id);
        EXPECT_EQ(map.Shape() != before, known) << "remove " << id;
        break;
      case 5:
        if (random() % 8 == 0) {
          map.Clear();
          model.clear();
          // Expected even when the map was already empty, so clearing counts as a change in every
          // case.
          EXPECT_NE(map.Shape(), before);
        }
        break;
      case 6:
        // Negative values set the second map's contents apart from those of the first, so a value
        // left over from before the assignment would show.
        other.Store(id, -step);
        if (random() % 4 == 0) {
          map = other;
          model.clear();
          for (const auto& [key, value] : other) model[key] = value;
          // The shape after an assignment must differ from the target's own earlier one, whatever
          // the source's number was; otherwise an old pointer would pass as current.
          EXPECT_NE(map.Shape(), before);
        }
        break;
      case 7:
        if (random() % 4 == 0) {
          LiveMap<int> moved(std::move(map));
          // Looking at the map after the move is intended: its contents are gone, so its shape
          // must have changed. Moving them back restores the same pairs, which is why the model is
          // left alone, but the shape may not return to its old value.
          EXPECT_NE(map.Shape(), before);
          map = std::move(moved);
          EXPECT_NE(map.Shape(), before);
        }
        break;
    }
    shapeChanges += map.Shape() != before;
    for (const std::string& key : ids) {
      const int* found = map.Find(key);
      const std::string_view view(key);
      eng::json::NullableString text(key);
      ASSERT_EQ(map.Find(view), found) << key;
      ASSERT_EQ(map.Find(text.Text()), found) << key;
      ASSERT_EQ(map.Find(key.c_str()), found) << key;
      ASSERT_EQ(map.Contains(view), found != nullptr) << key;
      auto expected = model.find(key);
      ASSERT_EQ(found != nullptr, expected != model.end()) << key;
      if (found) {
        ASSERT_EQ(*found, expected->second) << key;
      }
      auto it = seen.find(key);
      // Pointers are compared only while the shape is unchanged. That includes null: an id that
      // was missing must still be missing.
      if (it != seen.end() && it->second.shape == map.Shape()) {
        ++holds;
        ASSERT_EQ(it->second.found, found) << "step " << step << ", " << key;
      }
      seen[key] = {found, map.Shape()};
    }
  }
  // Both kinds of step were met often.
  EXPECT_GT(shapeChanges, 500);
  // Guards against a run that proves nothing. Each of the 4000 steps checks five ids, so at most
  // 20000 comparisons are possible, and a shape that changed at every step would pass the checks
  // above without making a single one.
  EXPECT_GT(holds, 5000);
}

}  // namespace
