/*
 * Checks the cached region list: looking a region up by id, applying a pushed change of its day,
 * and reading the list from a server reply. The cache is static, so the fixture fills it before
 * each test and empties it afterwards. A listener collects the ids raised by day changes, which
 * shows both that a change was announced and that an ignored one was not.
 */
#include <gtest/gtest.h>

#include "engine/json/json_read.h"
#include "game/regions_controller.h"

namespace {

using Region = RegionsController::Region;

// The day is filled in the order duration, day, time, while SetRegionTimeAndDuration takes the
// time first.
Region MakeRegion(const char* id, int duration, int day, int time) {
  Region region;
  region._id = id;
  region.name = id;
  region.user = {500, 12};
  region.day = {duration, day, time};
  return region;
}

class RegionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegionsController::RegionsResponse = {};
    // The id "docks" appears twice, with different days, so that a lookup or change reaching
    // beyond the first match shows up.
    RegionsController::RegionsResponse.data.regions = {MakeRegion("docks", 600, 3, 10), MakeRegion("hill", 900, 1, 0),
                                                       MakeRegion("docks", 1, 1, 1)};
    // The listener writes into this fixture, so its id is kept for removal before the fixture is
    // destroyed.
    _listener = RegionsController::OnRegionTimeChanged.Add([this](std::string id) { _raised.push_back(id); });
  }
  void TearDown() override {
    RegionsController::OnRegionTimeChanged.Remove(_listener);
    RegionsController::RegionsResponse = {};
  }
  std::vector<std::string> _raised;
  eng::ListenerId _listener = 0;
};

TEST_F(RegionsTest, GetRegionByIdCopiesTheFirstMatchOrLeavesTheRecord) {
  Region region = MakeRegion("kept", 7, 7, 7);
  EXPECT_TRUE(RegionsController::GetRegionById("docks", region));
  EXPECT_EQ(region.day.duration, 600);
  // Filled again because the successful lookup replaced it; a miss must leave these values
  // standing.
  region = MakeRegion("kept", 7, 7, 7);
  EXPECT_FALSE(RegionsController::GetRegionById("nowhere", region));
  EXPECT_EQ(region._id.Text(), "kept");
  EXPECT_EQ(region.day.time, 7);
}

TEST_F(RegionsTest, DayPushChangesOnlyTimeAndDurationOfTheFirstMatch) {
  struct Case {
    const char* region;
    int time, duration;
  };
  // The values are stored as they come: zeros are accepted, and a time of 301 with a duration of
  // 300 is not cut back.
  const Case cases[] = {{"docks", 120, 300}, {"hill", 0, 0}, {"docks", 301, 300}};
  for (const auto& c : cases) {
    _raised.clear();
    // Lookups give copies, so this one keeps the old state while the cached region changes.
    Region before;
    ASSERT_TRUE(RegionsController::GetRegionById(c.region, before));
    EXPECT_TRUE(RegionsController::SetRegionTimeAndDuration(c.region, c.time, c.duration));
    EXPECT_EQ(_raised, std::vector<std::string>{c.region});
    Region after;
    ASSERT_TRUE(RegionsController::GetRegionById(c.region, after));
    EXPECT_EQ(after.day.time, c.time);
    EXPECT_EQ(after.day.duration, c.duration);
    EXPECT_EQ(after.day.day, before.day.day);
    EXPECT_EQ(after.user.count, before.user.count);
    EXPECT_EQ(after.name, before.name);
  }
  // The later region with the same id is never touched.
  EXPECT_EQ(RegionsController::RegionsResponse.data.regions[2].day.duration, 1);
}

TEST_F(RegionsTest, DayPushForAnUncachedRegionIsIgnored) {
  EXPECT_FALSE(RegionsController::SetRegionTimeAndDuration("nowhere", 1, 2));
  EXPECT_TRUE(_raised.empty());
  // The second half repeats the push with an empty cache, where even a familiar id finds nothing.
  RegionsController::RegionsResponse = {};
  EXPECT_FALSE(RegionsController::SetRegionTimeAndDuration("docks", 1, 2));
  EXPECT_TRUE(_raised.empty());
}

TEST_F(RegionsTest, ReadsTheRegionReplyOfTheSeed) {
  const char* text = R"({"status":"ok","data":{"regions":[{"user":{"limit":40,"count":3},"matrix":{"x":1,"y":500,"total":500},
    "_id":"region-docks","cityId":"city-harbor","name":"Docks","description":"Docks district","position":{"x":1,"y":1},
    "createdAt":1700000000,"day":{"duration":600,"day":4,"time":125}}],"total":1},"timestamp":1700000001})";
  RegionsController::Response reply;
  auto result = eng::json::Read(text, reply);
  // The reply also carries fields that are not compared below, such as the matrix and the city id,
  // and must still read cleanly.
  ASSERT_TRUE(result.clean) << result.error;
  const Region& region = reply.data.regions.at(0);
  EXPECT_EQ(region.user.limit, 40);
  EXPECT_EQ(region.day.duration, 600);
  EXPECT_EQ(region.day.day, 4);
  EXPECT_EQ(region.day.time, 125);
  EXPECT_EQ(reply.timestamp, 1700000001);
}

}  // namespace
