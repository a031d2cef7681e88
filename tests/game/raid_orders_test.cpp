/*
 * Checks how the raid state of a building follows from its orders, the time and the security of
 * its street, and how the raid calls talk to the server. One form of GetRaidInfo gets all these
 * values as arguments and is tested by a table without a server. The other takes a building id and
 * draws on the cached buildings, the signed-in player and the security, which it fetches when it
 * is unknown. The fixture therefore signs in a player and starts both controllers before a test
 * stores its building.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "game/builds_controller.h"
#include "game/raid_order_controller.h"
#include "game/street_security_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;
using Order = BuildsController::RaidOrder;
using Info = RaidOrderController::RaidInfo;

// The order id is made from the raider's name, so two orders of one raider share it; the raid
// rules below count both all the same.
Order Placed(const char* raider, int64_t activation, bool cancelation = false) {
  return Order{std::string("o_") + raider, raider, activation, cancelation};
}

// The first fields are the input, the rest the expected state. timeToCanAttack is a point in time,
// not a wait: an order that activates at 150 gives 150 when now is 100, and -1 means that no own
// order is pending.
struct RaidInfoCase {
  const char* label;
  std::vector<Order> orders;
  // -1 stands for a security that is not known yet.
  int security;
  std::map<std::string, int> attackers;
  bool canAttack;
  int64_t timeToCanAttack;
  bool canRaid;
};

// An order is active once its activation lies before now and pending from now on, so 100 at time
// 100 still blocks an attack. Just the player's own orders matter for CanAttack and CanRaid; those
// of others appear in the attackers' count. A raid needs at least as many active own orders as the
// security: 3 against 3 pass, 2 against 3 do not. Having no orders is not enough even when the
// security is 0.
TEST(RaidInfoTest, OrdersTimeAndSecurityDecideTheRaidState) {
  // The player is "me"; now is 100.
  const std::vector<RaidInfoCase> cases{
      {"others' and own active orders with one pending", {Placed("A", 10), Placed("B", 20), Placed("me", 30), Placed("me", 150)},
       3, {{"A", 1}, {"B", 1}, {"me", 2}}, false, 150, false},
      {"two pending orders: the later in the list wins", {Placed("me", 200), Placed("me", 150)}, 1, {{"me", 2}}, false, 150, false},
      {"an order activated exactly now is pending", {Placed("me", 100)}, 1, {{"me", 1}}, false, 100, false},
      {"as many active orders as the security", {Placed("me", 1), Placed("me", 2), Placed("me", 3)}, 3, {{"me", 3}}, true, -1, true},
      {"fewer active orders than the security", {Placed("me", 1), Placed("me", 2)}, 3, {{"me", 2}}, true, -1, false},
      {"no order of the player", {Placed("A", 1)}, 1, {{"A", 1}}, true, -1, false},
      {"an unknown security never unlocks a raid", {Placed("me", 1)}, -1, {{"me", 1}}, true, -1, false},
      {"cancelled orders still count", {Placed("me", 1, true)}, 1, {{"me", 1}}, true, -1, true},
      {"no orders at all", {}, 0, {}, true, -1, false},
  };
  for (const RaidInfoCase& c : cases) {
    BuildsController::Build build;
    build.raids.list = c.orders;
    // Values that differ from the defaults, to show that both cancel fields are passed on
    // unchanged whatever the orders say.
    build.raids.canCancel = true;
    build.raids.canCancelTimestamp = 77;
    const Info info = RaidOrderController::GetRaidInfo(build, "me", 100, c.security);
    EXPECT_EQ(info.Attackers, c.attackers) << c.label;
    EXPECT_EQ(info.CanAttack, c.canAttack) << c.label;
    EXPECT_EQ(info.TimeToCanAttack, c.timeToCanAttack) << c.label;
    EXPECT_EQ(info.CanRaid, c.canRaid) << c.label;
    // Follows the length of the list, so pending and cancelled orders count as attackers too.
    EXPECT_EQ(info.HaveAttackers, !c.orders.empty()) << c.label;
    EXPECT_EQ(info.StreetSecurity, c.security) << c.label;
    EXPECT_TRUE(info.CanCancel) << c.label;
    EXPECT_EQ(info.CanCancelTimestamp, 77) << c.label;
  }
}

// A signed-in player "u1" whose clock reads 1000 while the test starts.
class RaidOrdersTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    LoginController::Response profile;
    profile.data._id = "u1";
    profile.data.token = "secret-token";
    profile.data.regionId = "r1";
    profile.timestamp = 1000;
    // Storing the profile through this call also sets the clock to 1000, which writing the fields
    // directly would not do.
    LoginController::SetLoginResponse(profile);
    StreetSecurityController::GameStarted();
    BuildsController::GameStarted();
  }
  void TearDown() override {
    // The controllers keep static data and the tests reuse the id "b1", so both are started afresh
    // before the base class tears down.
    BuildsController::GameStarted();
    StreetSecurityController::GameStarted();
    AccountTest::TearDown();
  }
  // A building of "u2" on street "s2" holding one active order of the player.
  static void StoreRaidedBuild(const std::string& id) {
    BuildsController::Build build;
    build._id = id;
    build.owner = "u2";
    build.location.streetId = "s2";
    build.position = {1, 4, 90};
    // The activation at 10 lies well before the clock's 1000, so this one order is enough for a
    // raid on a street with security 1.
    build.raids.list = {Placed("u1", 10)};
    BuildsController::AllBuilds.Store(id, build);
  }
};

TEST_F(RaidOrdersTest, AStreetWithoutSecurityIsFetchedOnceAndItsBuildingsAnnouncedAgain) {
  StoreRaidedBuild("b1");
  _server.Answer("/street/s2/security", ScriptedTransport::Ok(R"({"security":1})", 1000, 2));
  std::vector<std::string> announced;
  auto listener = BuildsController::OnBuildChanged.Add([&](const std::string& id) { announced.push_back(id); });
  eng::LogCapture log;

  // The first question answers at once with what is known and starts the fetch. The second comes
  // while that is under way and must not send another.
  const Info before = RaidOrderController::GetRaidInfo("b1");
  RaidOrderController::GetRaidInfo("b1");
  EXPECT_EQ(before.StreetSecurity, -1);
  EXPECT_FALSE(before.CanRaid);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Failed to GetStreetSecurity in street s2"));
  Frames(6);
  BuildsController::OnBuildChanged.Remove(listener);

  EXPECT_EQ(_server.RequestsTo("/street/s2/security").size(), 1u);
  // One announcement for two questions: it tells listeners to ask again now that the security has
  // arrived.
  EXPECT_EQ(announced, std::vector<std::string>{"b1"});
  const Info after = RaidOrderController::GetRaidInfo("b1");
  EXPECT_EQ(after.StreetSecurity, 1);
  // One active order against a security of 1.
  EXPECT_TRUE(after.CanRaid);
}

TEST_F(RaidOrdersTest, AnUnknownBuildingHasNoRaid) {
  const Info info = RaidOrderController::GetRaidInfo("nowhere");
  EXPECT_FALSE(info.CanRaid);
  // Unlike a known building without orders, which may be attacked, an unknown one allows nothing.
  EXPECT_FALSE(info.CanAttack);
  EXPECT_FALSE(info.HaveAttackers);
  EXPECT_TRUE(_server.RequestsTo("/street/s2/security").empty());
}

// One kind of raid call. The function binds the building and the arguments and leaves the two
// callbacks open, so a single test can drive calls with different signatures.
struct RaidCallCase {
  const char* name;
  const char* path;
  std::function<void(Callback, Callback)> call;
  const char* body;
  const char* event;
};

class RaidCalls : public RaidOrdersTest, public ::testing::WithParamInterface<RaidCallCase> {};

TEST_P(RaidCalls, PostTheirBodyAndSendTheirEventAfterSuccessOnly) {
  const RaidCallCase& c = GetParam();
  StoreRaidedBuild("b1");
  _server.Answer(c.path, ScriptedTransport::Ok());
  eng::LogCapture log;
  const std::string eventLine = std::string("Analytics event ") + c.event;
  // Starts as true so that a success callback that does not run fails the check below as well.
  bool eventBeforeSuccess = true;
  test::Counter failures;
  c.call([&] { eventBeforeSuccess = log.Contains(eventLine); }, failures.Fn());
  Frames(4);
  EXPECT_FALSE(eventBeforeSuccess);
  EXPECT_TRUE(log.Contains(eventLine));
  EXPECT_EQ(failures.calls, 0);
  // The guard comes first because back() on an empty list is undefined.
  ASSERT_FALSE(_server.RequestsTo(c.path).empty());
  // Parsing both sides keeps spacing out of the comparison, and an unreadable body becomes null
  // instead of throwing.
  EXPECT_EQ(eng::json::Parse(_server.RequestsTo(c.path).back().body).value_or(nullptr), eng::json::Parse(c.body).value());

  // Without this the event of the successful call would still be in the log and be taken for one
  // of the refused call.
  log.Clear();
  _server.Answer(c.path, ScriptedTransport::Error("no"));
  c.call({}, failures.Fn());
  Frames(4);
  // The counter was 0 after the first call, so this 1 belongs to the refusal.
  EXPECT_EQ(failures.calls, 1);
  EXPECT_FALSE(log.Contains(eventLine));
}

// The two cancel rows share a path and differ in the "all" flag and in the event, so mixing up the
// flag would show in both.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RaidCalls,
    ::testing::Values(
        RaidCallCase{"Create", "/raidorders/b1/create",
                     [](Callback s, Callback f) { RaidOrderController::RaidOrderCreate("b1", s, f); },
                     R"({"token":"secret-token"})", "RaidAttack"},
        RaidCallCase{"CancelAll", "/raidorders/b1/cancel",
                     [](Callback s, Callback f) { RaidOrderController::RaidCancel("b1", true, s, f); },
                     R"({"token":"secret-token","all":true})", "RaidDefendAll"},
        RaidCallCase{"CancelOne", "/raidorders/b1/cancel",
                     [](Callback s, Callback f) { RaidOrderController::RaidCancel("b1", false, s, f); },
                     R"({"token":"secret-token","all":false})", "RaidDefend"},
        RaidCallCase{"Apply", "/raidorders/b1/apply",
                     [](Callback s, Callback f) {
                       // RaidApply hands over a response, which the inner lambda drops to fit the
                       // plain callback. It holds a copy of s because it runs frames later, when
                       // the outer call has returned.
                       RaidOrderController::RaidApply("b1", {"s1", 1, 3},
                                                      [s](const RaidOrderController::RaidApplyResponse&) { s(); }, f);
                     },
                     R"({"token":"secret-token","streetId":"s1","position":{"x":1,"y":3,"angle":90}})", "RaidBuild"}),
    [](const auto& info) { return std::string(info.param.name); });

// RaidApply needs the building in AllBuilds. Without it the call ends in the failure callback
// before anything is sent.
TEST_F(RaidOrdersTest, AnApplyForABuildingTheClientDoesNotHoldFailsWithoutARequest) {
  eng::LogCapture log;
  test::Counter failures;
  RaidOrderController::RaidApply("b9", {"s1", 1, 3}, {}, failures.Fn());
  Frames(3);
  EXPECT_EQ(failures.calls, 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "There is no build in AllBuilds"));
  EXPECT_TRUE(_server.RequestsTo("/raidorders/b9/apply").empty());
}

// Level 6 is enough and level 5 is not. The second answer for the same user differs from the
// first, so the level is asked for again on each call.
TEST_F(RaidOrdersTest, ThePlayerIsRaidableFromTheLevelOfHisPublicInfo) {
  std::vector<bool> answers;
  _server.Answer("/user/info", ScriptedTransport::Ok(R"({"name":"Rival","level":6})"));
  RaidOrderController::IsPlayerRaidable("u2", [&](bool raidable) { answers.push_back(raidable); });
  Frames(4);
  _server.Answer("/user/info", ScriptedTransport::Ok(R"({"name":"Rival","level":5})"));
  RaidOrderController::IsPlayerRaidable("u2", [&](bool raidable) { answers.push_back(raidable); });
  Frames(4);
  _server.Answer("/user/info", ScriptedTransport::Error("gone"));
  RaidOrderController::IsPlayerRaidable("u2", [&](bool raidable) { answers.push_back(raidable); });
  Frames(4);
  // Three calls but two answers: when the info cannot be had, the callback does not run at all, so
  // a caller must not wait for it.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

}  // namespace
