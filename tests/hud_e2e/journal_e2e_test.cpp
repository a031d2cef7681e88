// The journal, the summaries, the rating board and the award claimer against the local game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/game_object.h"
#include "engine/json/json_read.h"
#include "game/build_controller.h"
#include "game/build_statistic_controller.h"
#include "game/builds_controller.h"
#include "game/leaderboard_controller.h"
#include "game/user_log_controller.h"
#include "game/web_socket_controller.h"
#include "hud/hud_stand_ins.h"
#include "hud/journal_calls.h"
#include "hud/journal_links.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"
#include "world/build_point.h"

namespace {

// Checks what the client's journal, summary, rating board and reward controllers report against
// what the server did. Each test arranges server state through the Control requests, starts the
// client, then makes real controller calls through Succeeds, which turns a pair of callbacks into
// one result. StartClient is kept apart from SetUp so that a test can prepare the account or a
// fault before the client signs in. The controllers keep their data in statics, so TearDown
// empties them for the next test.
class JournalE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    test::PrepareDevice("journal-device-");
  }
  // Starts the client, with the award claimer in the scene, and waits for the end of its start-up.
  void StartClient() {
    test::StartUpScene({.awards = true}).Load();
    ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, std::chrono::seconds(30)));
    WebSocketController* socket = WebSocketController::Instance;
    // The null check comes first, so a missing controller fails the assertion at once and the
    // predicate never runs on a null pointer.
    ASSERT_TRUE(socket && RunUntil([socket] { return socket->IsConnected(); }));
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);  // the subscriptions are in place
  }
  void TearDown() override {
    BuildsController::GameStarted();
    BuildPoint::ClearRegistries();
    HudStandIns::Use();
    // GetSummarise fills this static, so without the reset the sale's figures would still be there
    // when the next test begins.
    UserLogController::UserSummarise = {};
    GameServerTest::TearDown();
    test::ForgetDevice();
  }
  // Runs a call until one of its callbacks ran; true when it succeeded.
  static bool Succeeds(const std::function<void(Callback, Callback)>& call) {
    // Separate flags tell failure from silence: a failed call returns false, while one that never
    // answers also fails the expectation on RunUntil.
    bool done = false, failed = false;
    call([&done] { done = true; }, [&failed] { failed = true; });
    EXPECT_TRUE(RunUntil([&] { return done || failed; }));
    return done;
  }
  // Counts exact matches among the paths the server has recorded, so a request sent twice shows up
  // as 2.
  static size_t Sent(const std::string& path) {
    auto paths = Server().RequestPaths();
    return static_cast<size_t>(std::count(paths.begin(), paths.end(), path));
  }

  eng::TempDataDir _dataDir;
};

TEST_F(JournalE2E, ASaleIsInTheJournalTheDaysSummaryAndTheBuildingsFigure) {
  StartClient();
  const std::string me = LoginController::GetUserId();
  // Five goods cover the sale of three below. The farm stays unstarted, which keeps a started
  // building's land fee out of the balance difference that is measured.
  auto placed = Server().Control("/_control/builds", {{"owner", me}, {"typeId", "farm"}, {"position", {{"x", 1}, {"y", 2}}},
                                                      {"started", false}, {"producedCount", 5}});
  const std::string farm = placed["data"].value("_id", std::string());
  // The farm is made on the server and reaches the client later; the next line dereferences its
  // record, so it must have arrived.
  ASSERT_TRUE(RunUntil([&farm] { return BuildsController::AllBuilds.Contains(farm); }));
  const std::string line = BuildsController::AllBuilds.Find(farm)->perksProduce.positive.at(0)._id.Text();
  // Read before the sale, because the amount is worked out from the change in the balance.
  const int64_t before = LoginController::GetMoney();
  ASSERT_TRUE(Succeeds([&](Callback s, Callback f) { BuildController::PerkSell(farm, line, 3, s, f); }));
  // The sale's success callback does not by itself show that the new balance has arrived, so the
  // test waits for the rise.
  ASSERT_TRUE(RunUntil([before] { return LoginController::GetMoney() > before; }));
  // The price is measured and not written into the test: a balance going from 1000 to 1030 would
  // give 30, and the journal, the summary and the building's figure must then all say 30.
  const int amount = static_cast<int>(LoginController::GetMoney() - before);

  UserLogController::LogResponse journal;
  ASSERT_TRUE(Succeeds([&](Callback s, Callback f) {
    // The response is copied into the local before s() marks the call as done, so it is filled by
    // the time Succeeds returns.
    UserLogController::GetLog([&journal, s](const UserLogController::LogResponse& r) { journal = r; s(); }, f);
  }));
  ASSERT_FALSE(journal.data.logs.empty());
  EXPECT_EQ(journal.data.logs[0].eventName, "build_perksell");
  UserLogController::LogResponse::Data::Log::PerkBuySellData sale;
  // The entry's data is read into the type that belongs to its event; the fields below mean
  // something only if this succeeds.
  ASSERT_TRUE(journal.data.logs[0].ReadData(sale));
  EXPECT_EQ(sale.buildId, farm);
  EXPECT_EQ(sale.positivePerkId, line);
  EXPECT_EQ(sale.amount, amount);

  UserLogController::LogResponse farmLog;
  ASSERT_TRUE(Succeeds([&](Callback s, Callback f) {
    // The same sale must also be found when the log is asked for by building.
    UserLogController::GetBuildLogs(farm, 7, [&farmLog, s](const UserLogController::LogResponse& r) { farmLog = r; s(); }, f);
  }));
  ASSERT_FALSE(farmLog.data.logs.empty());
  EXPECT_EQ(farmLog.data.logs[0].eventName, "build_perksell");

  ASSERT_TRUE(Succeeds([](Callback s, Callback f) {
    // The callback ignores its argument on purpose: the checks below read UserSummarise, which
    // shows that the controller stored the answer itself.
    UserLogController::GetSummarise([s](const UserLogController::SummariseResponse&) { s(); }, f, 2);
  }));
  const auto& days = UserLogController::UserSummarise;
  // Two days were asked for, so two entries are expected: index 0 holds the day of the sale and
  // index 1 has none. With a sale of 30 that is 30 and 0, and GetSum(2) gives 30.
  ASSERT_EQ(days.data.size(), 2u);
  EXPECT_EQ(days.data[0].perksell, amount);
  EXPECT_EQ(days.GetSum(2).perksell, amount);
  EXPECT_EQ(days.data[1].perksell, 0);

  std::map<std::string, int32_t> figures;
  ASSERT_TRUE(Succeeds([&](Callback s, Callback f) {
    BuildStatisticController::GetStatistics(LoginController::LoginResponse.data.regionId,
                                            [&figures, s](const BuildStatisticController::Response& r) { figures = r.data; s(); }, f);
  }));
  // Indexing a map with an absent key yields 0, and the amount is above 0, so a farm missing from
  // the answer fails here too.
  EXPECT_EQ(figures[farm], amount);
}

TEST_F(JournalE2E, TheBoardListsTheRegionsPlayersWithThePlayersOwnRow) {
  StartClient();
  const auto& profile = LoginController::LoginResponse.data;
  // The rival shares the player's region, and his login differs from his name, so the checks below
  // can tell which of the two the board hands out.
  auto rival = Server().Control("/_control/players", {{"login", "rival-login"}, {"password", "pw-r"}, {"name", "Rival"},
                                                      {"regionId", profile.regionId}, {"level", 9}, {"street", true}});
  ASSERT_EQ(rival.value("status", ""), "ok") << rival.dump();
  // Sent after the rival is made, so that he is already in the region the board is for.
  Server().Control("/_control/board", {{"regionId", profile.regionId}});

  LeaderboardController::Response board;
  ASSERT_TRUE(Succeeds([&](Callback s, Callback f) {
    LeaderboardController::GetLeaderboard([&board, s](const LeaderboardController::Response& r) { board = r; s(); }, f);
  }));
  // Guards the reads of row 0 and means that both players can be on the board.
  ASSERT_GE(board.data.users.size(), 2u);
  EXPECT_EQ(board.data.users[0].name, "Rival") << "level 9 ranks first";
  EXPECT_EQ(board.data.users[0].user, "Rival") << "no other player's login";
  // Places count from 1 while rows count from 0, so place 2 is row 1. Demanding more than 1 puts
  // the rival ahead and keeps the index below valid.
  const int place = board.data.PlaceOf(profile.login);
  ASSERT_GT(place, 1);
  EXPECT_EQ(board.data.users[static_cast<size_t>(place - 1)].userId, profile._id);
  // Taking one off the timestamp also accepts a next calculation due at the very moment of the
  // answer.
  EXPECT_GT(board.data.nextCalc, board.timestamp - 1);

  // The main HUD's journal calls hand over the same logins.
  JournalLinks::Install();
  JournalCalls::BoardUsers logins;
  ASSERT_TRUE(Succeeds([&](Callback s, Callback f) {
    JournalCalls::Current().RequestLeaderboard([&logins, s](const JournalCalls::BoardUsers& users) { logins = users; s(); }, f);
  }));
  // The list keeps the board's order, so the same place minus one finds the player's login; at()
  // throws if the list is shorter.
  EXPECT_EQ(logins.at(static_cast<size_t>(place - 1)), profile.login);
}

TEST_F(JournalE2E, AWaitingRewardIsClaimedOnceAndTheBalanceRises) {
  // The device's account exists with two rewards waiting; the claim answers slowly, so passes run meanwhile.
  auto made = Server().Control("/_control/players",
                               {{"login", LoginController::DeviceLogin()}, {"password", LoginController::DevicePassword()},
                                {"balance", 1000}, {"street", true},
                                {"rewards", {{{"name", "levelUp"}, {"amount", 250}}, {{"name", "topScores"}, {"amount", 90}}}}});
  ASSERT_EQ(made.value("status", ""), "ok") << made.dump();
  // Set before the client starts, so that its first claim already meets the six-second delay.
  Server().Control("/_control/faults", {{"path", "/user/claimreward"}, {"kind", "delay"}, {"ms", 6000}});
  // The client signs in with the device's login, so it gets the account made above with its two
  // rewards.
  StartClient();
  // 1000 plus the levelUp reward of 250 is 1250; had topScores been paid as well, the balance
  // would be 1340. Twenty seconds leave room for the delayed answer.
  ASSERT_TRUE(RunUntil([] { return LoginController::GetMoney() == 1250; }, std::chrono::seconds(20)));
  // The predicate is never true, so this simply runs the client for the full three seconds, and
  // the result is ignored.
  RunUntil([] { return false; }, std::chrono::seconds(3));  // a pass more after the claim
  // One request in all shows that neither the passes during the slow answer nor those after it
  // claimed again.
  EXPECT_EQ(Sent("/user/claimreward"), 1u);
  EXPECT_EQ(LoginController::GetMoney(), 1250);
  const auto& rewards = LoginController::LoginResponse.data.rewards;
  EXPECT_TRUE(std::any_of(rewards.begin(), rewards.end(), [](const auto& r) { return r.name == "topScores"; }))
      << "the rating board's award waits for its pop-up";
  EXPECT_FALSE(std::any_of(rewards.begin(), rewards.end(), [](const auto& r) { return r.name == "levelUp"; }));
}

}  // namespace
