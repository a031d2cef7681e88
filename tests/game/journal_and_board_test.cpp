// The journal, the daily summaries and their sums, the building statistics, the rating board and the
// background award claimer, against the scripted game server.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/json/json_read.h"
#include "game/awards_controller.h"
#include "game/build_statistic_controller.h"
#include "game/leaderboard_controller.h"
#include "game/user_log_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;
using Summary = UserLogController::SummariseResponse;
using Day = Summary::Data;

// The profile fields feed different tests: the token goes into the bodies, the region id into the
// board's path, and the login is what the board row is found by. UserSummarise is static, so it is
// emptied on both sides of each test.
class JournalTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.login = "me-login";
    LoginController::LoginResponse.data.token = "secret-token";
    LoginController::LoginResponse.data.regionId = "r1";
    UserLogController::UserSummarise = {};
  }
  void TearDown() override {
    UserLogController::UserSummarise = {};
    AccountTest::TearDown();
  }
};

// Gives both role fields the same staff number, so a sum can show that one is added up and the
// other is left out. The start of the day is set to a nonzero value for the same reason: a zero in
// the sum then means it was not taken over.
Day WithAds(int ads, int staff) {
  Day day;
  day.ads = ads;
  day.dwellersRoles.staff = staff;
  day.dwellersRolesChanges.staff = staff;
  day.from = 100;
  day.total = ads;
  return day;
}

// GetSum adds the first days of the list and treats a count outside the list as its nearest end.
// With 10, 20 and 30 ads, two days give 30 and three give 60; asking for 7 gives the same 60, and
// 0 or -1 gives an empty sum. The role changes follow with 1 + 2 = 3 and 1 + 2 + 3 = 6.
TEST(SummarySums, AddTheFirstDaysCountersAndLeaveTheDayAndRolesAtZero) {
  Summary summary;
  summary.data = {WithAds(10, 1), WithAds(20, 2), WithAds(30, 3)};
  struct Case {
    int days;
    int ads, rolesChanges;
  } cases[] = {{2, 30, 3}, {3, 60, 6}, {0, 0, 0}, {-1, 0, 0}, {7, 60, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    Day sum = summary.GetSum(c.days);
    EXPECT_EQ(sum.ads, c.ads);
    EXPECT_EQ(sum.total, c.ads);
    EXPECT_EQ(sum.dwellersRolesChanges.staff, c.rolesChanges);
    EXPECT_EQ(sum.dwellersRoles.staff, 0);
    EXPECT_EQ(sum.from, 0);
  }
  // Without an argument the sum covers all three days of this summary.
  EXPECT_EQ(summary.GetSum().ads, 60);
  EXPECT_EQ(Summary{}.GetSum().total, 0);
  EXPECT_EQ((Day::DwellersRoles{1, 2, 3, 4}.All()), 10);
}

// The counters saturate instead of wrapping: INT_MAX + 5 stays at INT_MAX, and INT_MIN - 5 stays
// at INT_MIN. Plain int addition would be undefined behaviour in both cases, so a change to the
// summing has to keep the limits.
TEST(SummarySums, StopAtTheEndsOfTheIntRange) {
  Summary summary;
  summary.data = {WithAds(INT_MAX, 0), WithAds(5, 0)};
  summary.data[0].stolen = INT_MIN;
  summary.data[1].stolen = -5;
  Day sum = summary.GetSum();
  EXPECT_EQ(sum.ads, INT_MAX);
  EXPECT_EQ(sum.stolen, INT_MIN);
}

// One call and the exact request it must send. The name becomes part of the test's name, where
// GoogleTest accepts only letters, digits and underscores, and it has to be unique in the suite.
struct BodyCase {
  const char* name;
  const char* path;
  std::function<void()> call;
  const char* body;
};

class JournalBodies : public JournalTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(JournalBodies, CarryTheTokenAndTheCallsFields) {
  const BodyCase& c = GetParam();
  _server.Answer(c.path, ScriptedTransport::Ok());
  c.call();
  Frames(3);
  auto sent = _server.RequestsTo(c.path);
  ASSERT_EQ(sent.size(), 1u);
  // Compared as text and not as parsed JSON, so the order of the fields and the lack of spaces
  // count too.
  EXPECT_EQ(sent[0].body, c.body);
}

// The limits 500 and 150 come from the controllers, since the calls do not pass them, whereas 7
// and 2 are arguments handed through. The board call names no region either; its r1 comes from the
// login response.
INSTANTIATE_TEST_SUITE_P(
    Calls, JournalBodies,
    ::testing::Values(
        BodyCase{"Log", "/user/log", [] { UserLogController::GetLog({}, {}); }, R"({"token":"secret-token","limit":500})"},
        BodyCase{"BuildLogs", "/user/log", [] { UserLogController::GetBuildLogs("b7", 7, {}, {}); },
                 R"({"token":"secret-token","buildId":"b7","limit":7})"},
        BodyCase{"Summaries", "/user/summarize", [] { UserLogController::GetSummarise({}, {}, 2); },
                 R"({"token":"secret-token","days":2})"},
        BodyCase{"Statistics", "/region/r1/buildsStat", [] { BuildStatisticController::GetStatistics("r1", {}, {}); },
                 R"({"token":"secret-token"})"},
        BodyCase{"Board", "/region/r1/topUsers", [] { LeaderboardController::GetLeaderboard({}, {}); },
                 R"({"token":"secret-token","limit":150})"}),
    [](const auto& info) { return std::string(info.param.name); });

// An entry keeps its data unread until the caller asks for a matching struct with ReadData. That
// lets entries of quite different shapes share one list, as the sale and the place change do here.
TEST_F(JournalTest, EntriesKeepTheirDataForTheShapeOfTheirEvent) {
  _server.Answer("/user/log", ScriptedTransport::Ok(R"({"logs":[
    {"eventName":"build_perksell","createdAt":50,"data":{"buildId":"b1","negativePerkId":"n1","positivePerkId":"p1","amount":120}},
    {"eventName":"user_topchange_up","createdAt":40,"data":{"place":2}}]})"));
  std::vector<UserLogController::LogResponse::Data::Log> logs;
  // The list is copied out because it is checked only after the callback has returned.
  UserLogController::GetLog([&](const UserLogController::LogResponse& reply) { logs = reply.data.logs; }, {});
  Frames(3);
  ASSERT_EQ(logs.size(), 2u);
  UserLogController::LogResponse::Data::Log::PerkBuySellData sale;
  ASSERT_TRUE(logs[0].ReadData(sale));
  EXPECT_EQ(sale.positivePerkId, "p1");
  EXPECT_EQ(sale.amount, 120);
  EXPECT_EQ(logs[1].eventName, "user_topchange_up");
  EXPECT_EQ(logs[1].createdAt, 40);
}

TEST_F(JournalTest, ASummaryLoadIsKeptAndAFailedOneLeavesThePreviousFigures) {
  // The three replies are used up in this order, one per load. The second day has no roles at all,
  // and the load must still succeed.
  _server.Answer("/user/summarize", ScriptedTransport::Ok(R"([{"ads":10,"dwellersRoles":{"staff":4}},{"ads":20}])"));
  _server.Answer("/user/summarize", ScriptedTransport::Error("busy"));
  _server.Answer("/user/summarize", ScriptedTransport::NoResponse());
  test::Counter success, failure;
  auto onSuccess = [&](const Summary&) { ++success.calls; };
  UserLogController::GetSummarise(onSuccess, failure.Fn(), 2);
  Frames(3);
  // 10 + 20 ads from the two days of the reply. The same 30 has to be there after each failed load
  // below, so a failure may not empty or half overwrite the kept summary.
  EXPECT_EQ(UserLogController::UserSummarise.GetSum().ads, 30);
  EXPECT_EQ(UserLogController::UserSummarise.data[0].dwellersRoles.All(), 4);
  for (int i = 0; i < 2; ++i) {
    UserLogController::GetSummarise(onSuccess, failure.Fn(), 2);
    Frames(3);
    EXPECT_EQ(UserLogController::UserSummarise.GetSum().ads, 30);
  }
  EXPECT_EQ(success.calls, 1);
  EXPECT_EQ(failure.calls, 1) << "the network error answers with its dialog only";
}

// The building journal and the statistics fail in every failure case, the network error too.
TEST_F(JournalTest, BuildLogsAndStatisticsFailOnEveryFailure) {
  // Covers a refusal, a missing reply and a body that is not JSON. Each is queued for both paths,
  // so every round of the loop below meets the same kind of failure in both controllers.
  for (const auto& reply : {ScriptedTransport::Error("no"), ScriptedTransport::NoResponse(), ScriptedTransport::Body("<html>")}) {
    _server.Answer("/user/log", reply);
    _server.Answer("/region/r1/buildsStat", reply);
  }
  test::Counter failures;
  for (int i = 0; i < 3; ++i) {
    UserLogController::GetBuildLogs("b1", 7, {}, failures.Fn());
    BuildStatisticController::GetStatistics("r1", {}, failures.Fn());
    Frames(3);
  }
  // Three rounds with two calls each: every call reports its failure exactly once.
  EXPECT_EQ(failures.calls, 6);
  _server.Answer("/region/r1/buildsStat", ScriptedTransport::Ok(R"({"b1":250,"b2":-40})"));
  std::map<std::string, int32_t> figures;
  // A load after three failures must work again, so none of them may leave the controller blocked.
  // The negative figure has to keep its sign.
  BuildStatisticController::GetStatistics("r1", [&](const BuildStatisticController::Response& r) { figures = r.data; }, {});
  Frames(3);
  EXPECT_EQ(figures, (std::map<std::string, int32_t>{{"b1", 250}, {"b2", -40}}));
}

// While one board request is open, a second call is refused on the spot: it logs an error, calls
// its own onFailure and sends nothing. The first call goes on and still delivers its board.
TEST_F(JournalTest, TheBoardIsOneCallAtATimeAndFindsThePlayersRowByLogin) {
  _server.Answer("/region/r1/topUsers", ScriptedTransport::Ok(R"({"users":[{"userId":"u2","user":"Rival","scores":90},
    {"userId":"u1","user":"me-login","name":"Corp","scores":40}],"nextCalc":1600})", 1000, 2));
  LeaderboardController::Response board;
  LeaderboardController::GetLeaderboard([&](const LeaderboardController::Response& r) { board = r; }, {});
  eng::LogCapture log;
  test::Counter busy;
  // No frame has run since the first call, so its reply cannot have come in yet.
  LeaderboardController::GetLeaderboard({}, busy.Fn());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Leaderboards getting is already in process..."));
  EXPECT_EQ(busy.calls, 1);
  Frames(4);
  EXPECT_EQ(_server.RequestsTo("/region/r1/topUsers").size(), 1u);
  // Places count from 1, so the second row gives 2. Only the login is matched: the display name
  // Corp belongs to the same row but gives 0, the answer for a player not found.
  EXPECT_EQ(board.data.PlaceOf("me-login"), 2);
  EXPECT_EQ(board.data.PlaceOf("Corp"), 0);
  EXPECT_EQ(board.data.nextCalc, 1600);
}

// The claimer's timer and its choice of rewards; start-up is not finished in this scene, so Update does nothing.
class AwardsTest : public JournalTest {
 protected:
  void SetUp() override {
    JournalTest::SetUp();
    _awards = eng::GameObject::Create("Awards")->AddComponent<AwardsController>();
  }
  // Replaces the rewards of the profile directly, where the claimer looks for them. The id is
  // built from the name, so levelUp becomes id-levelUp and a sent claim shows which reward it was
  // for.
  static void Rewards(const std::vector<std::string>& names) {
    auto& rewards = LoginController::LoginResponse.data.rewards;
    rewards.clear();
    for (const std::string& name : names) rewards.push_back({{0}, 100, "id-" + name, name, 0});
  }
  // Ids of the claims sent, from the first-th on.
  std::vector<std::string> Claimed(size_t first = 0) const {
    std::vector<std::string> ids;
    auto sent = _server.RequestsTo("/user/claimreward");
    // The transport keeps all requests of the test, so a caller that wants only the new claims
    // passes the earlier count as first. A start at or beyond the end gives an empty list.
    for (size_t i = first; i < sent.size(); ++i)
      ids.push_back(eng::json::Parse(sent[i].body).value()["rewardId"].get<std::string>());
    return ids;
  }
  AwardsController* _awards = nullptr;
};

// The comparison with the rate of 2.5 is strict: 2.25 + 0.25 reaches it exactly and does not run,
// while 2.5 + 0.01 does. These boundary values are exact in binary, so rounding cannot decide the
// case. A run sets the timer to 0 and drops the excess, so 2.6 does not leave 0.1 behind.
TEST_F(AwardsTest, ThePassRunsOnlyOnceTheTimerIsAboveTheRate) {
  struct Case {
    float timer, step;
    bool runs;
  } cases[] = {{2.25f, 0.25f, false}, {2.5f, 0.01f, true}, {0, 2.5f, false}, {0, 2.6f, true}};
  for (const Case& c : cases) {
    _awards->_timer = c.timer;
    EXPECT_EQ(_awards->Advance(c.step), c.runs) << c.timer << " + " << c.step;
    EXPECT_FLOAT_EQ(_awards->_timer, c.runs ? 0 : c.timer + c.step);
  }
  _awards->_timer = 2.25f;
  EXPECT_FALSE(_awards->Advance(0.25f));
  // The timer was left at 2.5 by the step before, and 2.75 is above the rate.
  EXPECT_TRUE(_awards->Advance(0.25f)) << "the next frame";
  EXPECT_EQ(_awards->_timer, 0);
}

// Of the three names only levelUp is claimed by the background pass; topScores and loginReward are
// left alone.
TEST_F(AwardsTest, ClaimsRewardsWithoutAScreenOnceWhileTheirClaimRuns) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> claimed;
  } cases[] = {{{"topScores", "loginReward", "levelUp"}, {"id-levelUp"}}, {{}, {}}, {{"loginReward"}, {}}};
  for (const Case& c : cases) {
    // This reply never comes, so the claim from the first pass is still running during the second,
    // which must not send it again.
    _server.Answer("/user/claimreward", ScriptedTransport::Never());
    const size_t before = Claimed().size();
    Rewards(c.names);
    _awards->ClaimPass();
    _awards->ClaimPass();
    Frames(2);
    EXPECT_EQ(Claimed(before), c.claimed);
  }
}

// A claim that has ended in a refusal is free to be sent by the next pass. The successful reply
// then replaces the profile, with a balance of 600 and no rewards, so the third pass finds nothing
// to claim and the total stays at two requests.
TEST_F(AwardsTest, AnEndedClaimIsTriedAgainAndASuccessLogsIt) {
  Rewards({"levelUp"});
  _server.Answer("/user/claimreward", ScriptedTransport::Error("later"));
  _server.Answer("/user/claimreward", ScriptedTransport::Ok(test::ProfileData(R"("balance":600,"rewards":[])")));
  eng::LogCapture log;
  _awards->ClaimPass();
  Frames(3);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "levelUp reward failure"));
  _awards->ClaimPass();
  Frames(3);
  EXPECT_TRUE(log.Contains("levelUp reward success"));
  EXPECT_EQ(LoginController::GetMoney(), 600);
  _awards->ClaimPass();
  Frames(3);
  EXPECT_EQ(Claimed().size(), 2u);
}

// A reward and a good reply are both ready, so a single pass would show up as a claim. With none
// sent and the timer still at 0, Update must have returned before it counted any time.
TEST_F(AwardsTest, NothingIsClaimedBeforeTheStartUpHasFinished) {
  Rewards({"levelUp"});
  _server.Answer("/user/claimreward", ScriptedTransport::Ok(test::ProfileData()));
  Frames(10, 3.0);
  EXPECT_TRUE(Claimed().empty());
  EXPECT_EQ(_awards->_timer, 0);
  EXPECT_EQ(AwardsController::Instance.get(), _awards);
}

}  // namespace
