/*
 * Checks the supplier ratings, yields, time texts and market figures of BuildingExtentions against
 * numbers worked out by hand. The code under test reads static catalogs and the static maps of
 * BuildsController, so the fixture resets them around each test, loads a small perk chain and lets
 * Store put buildings in place. Lines and needs come from short builders whose defaults fit
 * together: 6 units in 3600 s is exactly what a line makes at 600 s a unit. The tables of cases
 * then step across the limits from there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/account/network_controller.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/json/json_read.h"
#include "game/building_extentions.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"

namespace {

using Build = BuildsController::Build;
using Positive = BuildsController::Positive;
using Negative = BuildsController::Negative;

// A grain chain: mills need "need_grain" (3600 s periods), farms produce "grain" (600 s a unit).
class BuildingMetricsTest : public ::testing::Test {
 protected:
  // Both catalogs are filled before InitSplitedCollections runs, so that the collections it
  // prepares reflect them. A text that does not read clean stops the setup.
  void SetUp() override {
    Reset();
    ASSERT_TRUE(eng::json::Read(R"({"data":{"perks":[
      {"cost":20,"antipods":["need_grain"],"_id":"grain","duration":600},
      {"cost":20,"antipods":["grain"],"_id":"need_grain","duration":3600},
      {"cost":5,"antipods":[],"_id":"need_nothing","duration":60}]}})", PerksCatalogController::PerksCatalogResponse).clean);
    BuildsCatalogController::Response types;
    // The mill's opponentPerkCount is a quoted number here, and the read must still count as
    // clean.
    ASSERT_TRUE(eng::json::Read(R"({"data":{"buildTypes":[
      {"_id":"farm","perks":{"positive":[{"perkId":"grain","count":10}],"negative":[]}},
      {"_id":"mill","perks":{"positive":[],"negative":[{"perkId":"need_grain","opponentPerkCount":"6"}]}}]}})", types).clean);
    BuildsCatalogController::SetBuildsCatalog(types);
    PerksCatalogController::InitSplitedCollections();
  }
  void TearDown() override { Reset(); }
  // The catalogs and maps are static and outlive a test, so they are emptied before and after each
  // one. InitSplitedCollections comes last because it has to work on the emptied catalogs; run
  // earlier, it would still see the old perks.
  static void Reset() {
    BuildsController::GameStarted();
    PerksCatalogController::PerksCatalogResponse = {};
    BuildsCatalogController::BuildsCatalogResponse = {};
    BuildsCatalogController::AllBuilds.Clear();
    PerksCatalogController::InitSplitedCollections();
  }

  // The defaults give a free, running line: an empty buyer means no linked need, and stop 0 means
  // not stopped. Its count of 10 is the limit that Fulled compares producedCount with.
  static Positive Line(const char* id, int price = 20, int produced = 0, const char* buyer = "", int64_t stop = 0) {
    Positive line;
    line._id = id;
    line.perkId = "grain";
    line.price = price;
    line.count = 10;
    line.producedCount = produced;
    line.opponentPerkId = buyer;
    line.stop = stop;
    return line;
  }
  static Positive OfPerk(Positive line, const char* perkId) {
    line.perkId = perkId;
    return line;
  }
  // A link has two sides: the need names its supplier's line and building here, while the line
  // names the need as its buyer in Line. A test that wants a working link sets both. The default
  // period is 3600 s long, like the duration of "need_grain" in the catalog.
  static Negative Need(const char* id, int count, const char* supplierLine = "", const char* supplierBuild = "",
                       int64_t start = 0, int64_t finish = 3600) {
    Negative need;
    need._id = id;
    need.perkId = "need_grain";
    need.opponentPerkCount = count;
    need.opponentPerkId = supplierLine;
    need.opponentBuildId = supplierBuild;
    need.start = start;
    need.finish = finish;
    return need;
  }
  // Stores a building with its lines the way the merge does.
  static void Store(const char* id, const char* owner, bool started, std::vector<Positive> lines,
                    std::vector<Negative> needs) {
    Build build;
    build._id = id;
    build.owner = owner;
    build.started = started;
    build.perksProduce.positive = std::move(lines);
    build.perksProduce.negative = std::move(needs);
    // The lines and needs are stored twice, inside the building and under their own ids, because
    // the metrics look them up both ways. The parameters were moved from above, so the loops read
    // the vectors of the record.
    BuildsController::AllBuilds.Store(id, build);
    for (const auto& line : build.perksProduce.positive) BuildsController::AllPositivePerks.Store(line._id.Text(), line);
    for (const auto& need : build.perksProduce.negative) BuildsController::AllNegativePerks.Store(need._id.Text(), need);
  }
};

// A need of 6 leaves 3600 / 6 = 600 s a unit, which the line just meets. At 7 it is about 514 s,
// too fast for the line, but 7.8 units still cover 7; at 8 both tests fail. That gives the ratings
// 3, 2 and 1, with -1 for a need that has no supplier.
TEST_F(BuildingMetricsTest, SupplierQualityOfTheFirstNeed) {
  struct Case {
    const char* name;
    int needCount;
    bool supplierStarted;
    int64_t lineStop;
    bool linked;
    int quality;       // of the current supplier
    int offerQuality;  // of the same line offered
  };
  const Case cases[] = {
      // 3600 >= 6 x 600, the supplier works, 6 cycles x 1.3 = 7.8 > 6
      {"6 units an hour", 6, true, 0, true, 3, 3},
      {"7 units: too slow, still enough output", 7, true, 0, true, 2, 2},
      {"8 units: too slow and too little", 8, true, 0, true, 1, 1},
      {"stopped supplier line", 6, true, 500, true, 1, 1},
      {"supplier not started", 6, false, 0, true, 1, 1},
      {"unlinked need", 6, true, 0, false, -1, 3},
  };
  for (const Case& c : cases) {
    // Empties the maps between rows, so that a building of the previous row cannot be rated; the
    // catalogs have to stay filled.
    BuildsController::GameStarted();
    Store("farm1", "bob", c.supplierStarted, {Line("grain1", 20, 0, "need1", c.lineStop)}, {});
    Store("mill1", "u1", true, {}, {c.linked ? Need("need1", c.needCount, "grain1", "farm1") : Need("need1", c.needCount)});
    EXPECT_EQ(BuildingExtentions::ConnectionQualityInt("mill1"), c.quality) << c.name;
    BuildController::Connection offer;
    offer.buildId = "farm1";
    offer._id = "grain1";
    // The offer names the line itself, so it can be rated even when the need is unlinked, where
    // the current supplier gives -1.
    EXPECT_EQ(BuildingExtentions::ConnectionQualityInt(offer, "mill1"), c.offerQuality) << c.name;
    // The amount test looks at the quantity alone: it holds for the stopped line and the supplier
    // that is not started too, although both are rated 1.
    EXPECT_EQ(BuildingExtentions::ProductsAmountQuality(*BuildsController::AllBuilds.Find("mill1"), 1.3f),
              c.linked && c.needCount < 8)
        << c.name;
  }
}

// Keeps two answers apart: 0 when something named cannot be found, -1 when a known building has no
// supplier. The overload that takes a line gives 0 for "bare" as well, since there is no need to
// rate the line against.
TEST_F(BuildingMetricsTest, QualityOfUnknownBuildingsOrLinesIsZero) {
  Store("farm1", "bob", true, {Line("grain1")}, {});
  Store("mill1", "u1", true, {}, {Need("need1", 6, "grain-gone", "farm-gone")});
  Store("bare", "u1", true, {}, {});
  EXPECT_EQ(BuildingExtentions::ConnectionQualityInt("mill1"), 0);
  EXPECT_EQ(BuildingExtentions::ConnectionQualityInt("missing"), 0);
  EXPECT_EQ(BuildingExtentions::ConnectionQualityInt("bare"), -1) << "no need, so no supplier";
  EXPECT_EQ(BuildingExtentions::ConnectionQualityInt("farm1", "grain1", "bare"), 0);
  EXPECT_EQ(BuildingExtentions::ConnectionQualityInt("farm1", "grain-gone", "mill1"), 0);
  EXPECT_FALSE(BuildingExtentions::ProductsAmountQuality(*BuildsController::AllBuilds.Find("bare"), 1.3f));

  Negative orphan = Need("need2", 1);
  orphan.perkId = "need_nothing";
  // With a need of 1 and a factor of 100 the quantity could not be the obstacle, so the false
  // comes from the missing antipods.
  EXPECT_FALSE(BuildingExtentions::ProductionQuality(orphan, Line("grain1"), *BuildsController::AllBuilds.Find("farm1"), 100.0f))
      << "a needed perk without antipods";
}

// The yield is time x the slower of the two rates x price, rounded and held within the int range.
// A side without a rate is left out of the comparison, and with none on either side the yield is
// 0.
TEST_F(BuildingMetricsTest, AllianceYieldOverATime) {
  struct Case {
    const char* name;
    Positive line;
    Negative need;
    float time;
    int yield;
  };
  // The period of 1024 s makes the rate an exact binary fraction, so 1280 / 1024 x 2 is exactly
  // 2.5 and really tests the tie. The last row would be 144 x 2000000000, far beyond an int32_t,
  // and stops at its maximum.
  const Case cases[] = {
      // production 1/600 is slower than consumption 6/3600: 86400 / 600 x 20
      {"the slower side limits", Line("grain1", 20, 0, "need1"), Need("need1", 6, "grain1"), 86400, 2880},
      // consumption 3/3600 is slower: 3600 / 1200 x 20
      {"consumption limits", Line("grain1", 20, 0, "need1"), Need("need1", 3, "grain1"), 3600, 60},
      {"rounded to the nearest", Line("grain1", 20, 0, "need1"), Need("need1", 3, "grain1"), 500, 8},
      // one unit per 1024 s: 1280 s at 2 is 2.5, 1792 s is 3.5
      {"a half goes down to even", Line("grain1", 2, 0, "need1"), Need("need1", 1, "grain1", "", 0, 1024), 1280, 2},
      {"a half goes up to even", Line("grain1", 2, 0, "need1"), Need("need1", 1, "grain1", "", 0, 1024), 1792, 4},
      {"stopped line", Line("grain1", 20, 0, "need1", 77), Need("need1", 6, "grain1"), 86400, 0},
      {"period without length: production limits", Line("grain1", 20, 0, "need1"), Need("need1", 6, "grain1", "", 50, 50), 6000, 200},
      {"no rate on either side", OfPerk(Line("grain1", 20, 0, "need1"), "unknown"), Need("need1", 6, "grain1", "", 50, 50), 6000, 0},
      {"beyond the int range", Line("grain1", 2000000000, 0, "need1"), Need("need1", 6, "grain1"), 86400, std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildingExtentions::GetAvgAlliancePrice(c.line, c.need, c.time), c.yield) << c.name;

  // Capturing starts after the table, so the two messages counted belong to the unlinked pairs
  // below. In the second pair both links are empty, and two empty ids must not pass for a match.
  eng::LogCapture log;
  EXPECT_EQ(BuildingExtentions::GetAvgAlliancePrice(Line("grain1"), Need("need1", 6, "grain9"), 100), -1);
  EXPECT_EQ(BuildingExtentions::GetAvgAlliancePrice(Line("grain1"), Need("need1", 6), 100), -1);
  EXPECT_EQ(log.Count("No Alliance between perks"), 2u);
}

TEST_F(BuildingMetricsTest, CreatingTimeTextsNeverShowSixtyMinutesOrSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Rounding comes before the split into units: 3599.5 becomes 3600 and shows "1h 0m", not "59m
  // 60s". With hours the seconds are dropped, so 7170 s, or 119.5 minutes, shows "2h 0m". A small
  // positive time still shows "1s", while negative and NaN give "0s".
  const Case cases[] = {
      {5400, "1h 30m"}, {610, "10m 10s"}, {59, "59s"}, {0, "0s"},
      {3600, "1h 0m"},  {3599, "59m 59s"}, {60, "1m 0s"}, {7170, "2h 0m"},
      {7171, "2h 0m"},  {7140, "1h 59m"},  {3599.5, "1h 0m"}, {59.5, "1m 0s"},
      {0.2, "1s"},      {-30, "0s"},       {std::numeric_limits<double>::quiet_NaN(), "0s"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildingExtentions::CreatingTimeText(c.seconds), c.text) << c.seconds;

  // From an offer: the first need's 9 units of the offered line's 600 s perk.
  Store("farm1", "bob", true, {Line("grain1")}, {});
  Store("mill1", "u1", true, {}, {Need("need1", 9)});
  BuildController::Connection offer;
  offer.buildId = "farm1";
  offer._id = "grain1";
  EXPECT_EQ(BuildingExtentions::CreatingTimeText(offer, *BuildsController::AllBuilds.Find("mill1")), "1h 30m");
  offer._id = "not-seen-here";
  EXPECT_EQ(BuildingExtentions::CreatingTimeText(offer, *BuildsController::AllBuilds.Find("mill1")), "1h 30m")
      << "the need's supplier perk stands in for an unknown line";
}

// With no lines the smallest and largest price keep their starting values, so minPrice lies above
// maxPrice, and the average is 0 instead of a division by zero. Code that shows prices has to look
// at the counts first.
TEST_F(BuildingMetricsTest, MarketOfAnEmptyRegion) {
  const auto metrics = BuildingExtentions::GetMetrics(Line("grain1"));
  EXPECT_EQ(metrics.inAlliance, 0);
  EXPECT_EQ(metrics.needAlliance, 0);
  EXPECT_EQ(metrics.avgPrice, 0);
  EXPECT_EQ(metrics.minPrice, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(metrics.maxPrice, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(metrics.totalProducedCount, 0);
  EXPECT_EQ(metrics.totalNeededCount, 0);
  EXPECT_FALSE(metrics.Demanded());
}

// Counts lines of all owners. Only grain1 has a buyer, so one line is in an alliance and two are
// free. Needs count whether linked or not, less what was already bought: 6 + (6 - 2) + 3 = 13
// against 5 produced, hence demanded.
TEST_F(BuildingMetricsTest, MarketOfAPerkOverTheRegion) {
  Store("farm1", "bob", true, {Line("grain1", 18, 4, "need1"), Line("grain2", 23, 1)}, {});
  Store("farm2", "u1", true, {Line("grain3", 20, 0)}, {});
  Negative bought = Need("need2", 6);
  bought.opponentPerkCountBought = 2;
  Store("mill1", "u1", true, {}, {Need("need1", 6, "grain1", "farm1"), bought});
  Store("mill2", "carol", true, {}, {Need("need3", 3)});

  const auto metrics = BuildingExtentions::GetMetrics(Line("grain3"));
  EXPECT_EQ(metrics.inAlliance, 1);
  EXPECT_EQ(metrics.needAlliance, 2);
  EXPECT_EQ(metrics.minPrice, 18);
  EXPECT_EQ(metrics.maxPrice, 23);
  EXPECT_EQ(metrics.avgPrice, 20) << "61 / 3 in whole numbers";
  EXPECT_EQ(metrics.totalProducedCount, 5);
  EXPECT_EQ(metrics.totalNeededCount, 6 + 4 + 3);
  EXPECT_TRUE(metrics.Demanded());

  EXPECT_EQ(BuildingExtentions::GetMetrics(OfPerk(Line("other"), "need_nothing")).totalNeededCount, 0) << "a perk nobody needs has no paired needs";
}

TEST_F(BuildingMetricsTest, StateTestsOnRecords) {
  Build build;
  build.dwellers.totalActive = -3;
  build.dwellers.limit = 12;
  build.createdAt = 1000;
  EXPECT_EQ(BuildingExtentions::TotalActiveDwellers(build), 0);
  EXPECT_EQ(BuildingExtentions::TotalDwellers(build), 12);
  EXPECT_EQ(BuildingExtentions::LifeTime(build, 1600), 600);
  EXPECT_FALSE(BuildingExtentions::IsInBuilding(build));
  // The two records differ in their last value: 40 is still under way, while 100 counts as
  // finished, so the destroying record below gives false.
  build.building = Build::Building{60, 1000, 1060, 40};
  EXPECT_TRUE(BuildingExtentions::IsInBuilding(build));
  build.destroying = Build::Building{60, 1000, 1060, 100};
  EXPECT_FALSE(BuildingExtentions::IsInDestroying(build));

  EXPECT_TRUE(BuildingExtentions::Fulled(Line("a", 20, 10)));
  EXPECT_FALSE(BuildingExtentions::Fulled(Line("a", 20, 9)));
  EXPECT_FALSE(BuildingExtentions::Demanded(Line("a")));

  Negative need = Need("n", 6);
  need.opponentPerkCountBought = 2;
  EXPECT_EQ(BuildingExtentions::RequiredPerkCount(need), 4);
  // The smallest int less 1 would overflow, so the result has to stay at the smallest int instead
  // of wrapping to a large positive count.
  need.opponentPerkCount = std::numeric_limits<int32_t>::min();
  need.opponentPerkCountBought = 1;
  EXPECT_EQ(BuildingExtentions::RequiredPerkCount(need), std::numeric_limits<int32_t>::min());
  need.progress = 100;
  EXPECT_TRUE(BuildingExtentions::IsFull(need));
}

TEST_F(BuildingMetricsTest, FullnessRunsOnTheSignInClock) {
  // Ties the present moment on the client to 10000 on the server, which makes 10000 the current
  // time for the cases below.
  NetworkController::StartTimeOnServer = 10000;
  NetworkController::StartTimeOnClient = static_cast<int64_t>(std::nearbyint(eng::Time::unscaledTimeAsDouble()));
  struct Case {
    int64_t start, finish;
    float fullness;
  };
  // Fullness is the share of the period still left: (10050 - 10000) / 100 = 0.5. It is not cut off
  // at zero, so a period that ended 100 s ago gives -1, but an empty or reversed period gives 0.
  const Case cases[] = {{10000, 10100, 1.0f}, {9950, 10050, 0.5f}, {9800, 9900, -1.0f}, {10000, 10000, 0.0f}, {10100, 10000, 0.0f}};
  for (const auto& c : cases) {
    Negative need = Need("n", 1, "", "", c.start, c.finish);
    EXPECT_FLOAT_EQ(BuildingExtentions::GetFullness(need), c.fullness) << c.start << ".." << c.finish;
  }
  // Reset does not name these two statics, so the test puts them back itself.
  NetworkController::StartTimeOnServer = 0;
  NetworkController::StartTimeOnClient = 0;
}

}  // namespace
