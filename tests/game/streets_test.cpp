/*
 * Checks the questions asked of the cached street list: the next free place, a street by owner or
 * position, and the rent of a point on an owner's street. They search the static response in list
 * order, which the tests replace through Cache and the fixture empties afterwards. What happens to
 * the output argument on a miss differs between the methods, so the tests fill it with a marker
 * first. The last test reads the server replies for streets and rental orders.
 */
#include <gtest/gtest.h>

#include "engine/json/json_read.h"
#include "game/streets_controller.h"

namespace {

using Street = StreetsController::Street;
using Postion = StreetsController::Postion;

// Points are written in the order rent, id, x, y, so {25, "pt1", 1, 3} is a rent of 25 at (1, 3).
Street MakeStreet(const char* id, const char* owner, int x, int y, std::vector<Street::Point> points = {}) {
  Street street;
  street._id = id;
  street.owner = owner;
  street.position = {x, y};
  street.points = std::move(points);
  return street;
}

class StreetsTest : public ::testing::Test {
 protected:
  void TearDown() override { StreetsController::StreetsResponse = {}; }
  static void Cache(std::vector<Street> streets) {
    // Replaces the whole response first, so nothing but the given streets is left from an earlier
    // call.
    StreetsController::StreetsResponse = {};
    StreetsController::StreetsResponse.data.streets = std::move(streets);
  }
};

TEST_F(StreetsTest, FreeCoordsTakeTheLowestFreeXOnRowOne) {
  struct Case {
    const char* name;
    std::vector<Postion> taken;
    int limit;
    bool found;
    Postion expected;
  };
  // The search runs over x from 1 up to and including the limit, on row 1. With 1, 2 and 4 taken,
  // a limit of 5 gives 3, while a limit of 2 finds nothing. The order of the streets does not
  // matter, and a street at (3, 2) leaves (3, 1) free. With the largest int32 as limit, limit + 1
  // would overflow, yet the answer is simply 2.
  const Case cases[] = {
      {"gap at 3", {{1, 1}, {2, 1}, {4, 1}}, 5, true, {3, 1}},
      {"limit reached", {{1, 1}, {2, 1}, {4, 1}}, 2, false, {0, 0}},
      {"other rows do not occupy", {{1, 1}, {2, 1}, {3, 2}}, 5, true, {3, 1}},
      {"empty region", {}, 500, true, {1, 1}},
      {"after the last street", {{2, 1}, {1, 1}}, 3, true, {3, 1}},
      {"full at the limit", {{1, 1}, {2, 1}, {3, 1}}, 3, false, {0, 0}},
      {"zero limit", {}, 0, false, {0, 0}},
      {"negative limit", {}, -4, false, {0, 0}},
      {"streets beyond the limit do not matter", {{9, 1}}, 1, true, {1, 1}},
      {"largest limit", {{1, 1}}, std::numeric_limits<int32_t>::max(), true, {2, 1}},
  };
  for (const auto& c : cases) {
    std::vector<Street> streets;
    for (const auto& p : c.taken) streets.push_back(MakeStreet("s", "u", p.x, p.y));
    Cache(streets);
    // A marker that no case expects: on failure the result must be reset to (0, 0), not left
    // alone.
    Postion result{7, 7};
    EXPECT_EQ(StreetsController::GetFreeCoords(c.limit, result), c.found) << c.name;
    EXPECT_EQ(result, c.expected) << c.name;
  }
}

TEST_F(StreetsTest, LookupsByOwnerAndPositionTakeTheFirstMatch) {
  Cache({MakeStreet("s1", "alice", 1, 1), MakeStreet("s2", "bob", 2, 1), MakeStreet("s3", "alice", 3, 1)});
  Street street = MakeStreet("kept", "x", 9, 9);
  EXPECT_TRUE(StreetsController::GetStreetByOwnerId("alice", street));
  EXPECT_EQ(street._id.Text(), "s1");

  street = MakeStreet("kept", "x", 9, 9);
  // The two owner lookups differ on a miss: this one leaves the caller's street as it was, the Out
  // form clears it.
  EXPECT_FALSE(StreetsController::GetStreetByOwnerId("carol", street));
  EXPECT_EQ(street._id.Text(), "kept");
  EXPECT_FALSE(StreetsController::GetStreetByOwnerIdOut("carol", street));
  EXPECT_FALSE(street._id.IsSet());

  street = MakeStreet("kept", "x", 9, 9);
  EXPECT_TRUE(StreetsController::GetStreetByPosition({2, 1}, street));
  EXPECT_EQ(street._id.Text(), "s2");
  // The position lookup clears on a miss as well, so "s2" from the call before does not linger.
  EXPECT_FALSE(StreetsController::GetStreetByPosition({2, 2}, street));
  EXPECT_FALSE(street._id.IsSet());
  EXPECT_EQ(street.position, (Postion{0, 0}));
}

TEST_F(StreetsTest, LookupsOnAnEmptyListFail) {
  Cache({});
  Street street;
  int64_t price = 5;
  Postion free;
  EXPECT_FALSE(StreetsController::GetStreetByOwnerId("alice", street));
  EXPECT_FALSE(StreetsController::GetStreetByPosition({1, 1}, street));
  EXPECT_FALSE(StreetsController::TryToGetRentPrice("alice", 1, 1, price));
  // A miss overwrites the price with -1 in place of the 5.
  EXPECT_EQ(price, -1);
  // The one question that succeeds on an empty list: without streets the first place is free.
  EXPECT_TRUE(StreetsController::GetFreeCoords(1, free));
}

TEST_F(StreetsTest, RentPriceOfAPointOfTheOwnersStreet) {
  // "pt2" and "pt3" share the place (1, 5), and the first one's 40 wins over 99. Bob's point at
  // (1, 3) has rent 0, which is a found price and differs from the -1 of a miss. Asking alice for
  // (3, 1) swaps the coordinates of "pt1" and must find nothing.
  Cache({MakeStreet("s1", "alice", 1, 1, {{25, "pt1", 1, 3}, {40, "pt2", 1, 5}, {99, "pt3", 1, 5}}),
         MakeStreet("s2", "bob", 2, 1, {{0, "pt4", 1, 3}})});
  struct Case {
    const char* owner;
    int x, y;
    bool found;
    int price;
  };
  const Case cases[] = {
      {"alice", 1, 3, true, 25}, {"alice", 1, 5, true, 40}, {"alice", 1, 4, false, -1}, {"alice", 3, 1, false, -1},
      {"bob", 1, 3, true, 0},    {"carol", 1, 3, false, -1},
  };
  for (const auto& c : cases) {
    // Neither a rent nor the -1 of a miss, so a price left unwritten would be noticed.
    int64_t price = 1234;
    EXPECT_EQ(StreetsController::TryToGetRentPrice(c.owner, c.x, c.y, price), c.found) << c.owner << c.x << c.y;
    EXPECT_EQ(price, c.price) << c.owner << c.x << c.y;
  }
}

TEST_F(StreetsTest, ReadsStreetAndOrderReplies) {
  const char* streets = R"({"status":"ok","data":{"streets":[{"matrix":{"x":1,"y":1000,"total":1000},"_id":"s1","cityId":"c",
    "regionId":"r","name":"u1","description":"Street by user with id: u1","position":{"x":4,"y":1},"owner":"u1",
    "points":[{"rent":25,"_id":"p1","x":1,"y":5}]}],"total":1},"timestamp":1700000000})";
  StreetsController::Response reply;
  auto result = eng::json::Read(streets, reply);
  ASSERT_TRUE(result.clean) << result.error;
  EXPECT_EQ(reply.data.streets.at(0).position, (Postion{4, 1}));
  EXPECT_EQ(reply.data.streets.at(0).points.at(0).rent, 25);

  // An order's position has an angle and a rental flag besides x and y, unlike the position of a
  // street.
  const char* orders = R"({"status":"ok","data":{"orders":[{"location":{"cityId":"c","regionId":"r","streetId":"s1"},
    "position":{"angle":90,"rental":true,"x":1,"y":5},"_id":"o1","owner":"u2","name":"Bob","typeId":"kiosk",
    "createdAt":1700000000}],"total":1},"timestamp":1700000000})";
  StreetsController::RentalOrderList list;
  result = eng::json::Read(orders, list);
  ASSERT_TRUE(result.clean) << result.error;
  EXPECT_TRUE(list.data.orders.at(0).position.rental);
  EXPECT_EQ(list.data.orders.at(0).typeId.Text(), "kiosk");
}

}  // namespace
