// The realtime channel, the day clock and the focus resync against the local game server, on the whole
// start-up scene.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "core/account/network_controller.h"
#include "core/services/push_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/builds_controller.h"
#include "game/refresh_controller.h"
#include "game/web_socket_controller.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/day_lighting.h"

namespace {

using namespace std::chrono_literals;

// Loads the start-up scene against the suite's server and records new days and building changes
// through listeners. Tests call StartGame first, then cause events through the server's control
// routes and run frames until the client has caught up.
class RealtimeE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    // A random id gives each run its own device, so server state from an earlier test is not
    // picked up under the same one.
    eng::Settings::Set("device.id", "realtime-device-" + std::to_string(std::random_device()()));
    // A short delay lets reconnects happen well within the waiting limits of the tests.
    eng::Settings::Set("socket.reconnect_delay", "0.3");
    test::PrepareClient();
    PushManager::StartStandIn();
    // Goes into the temporary folder, because _dataDir is constructed before SetUp runs.
    eng::PlayerPrefs::SetInt("PPAccess", 1);
    BuildsController::GameStarted();
    test::SceneBuilder().Network({.startUp = true, .realtime = true, .focusResync = true}).City().DayClock().Load();
    _newDays = TimeOfDay::OnNewDayRize.Add([this] { ++_newDayCount; });
    _changes = BuildsController::OnBuildChanged.Add([this](const std::string& id) { _changed.push_back(id); });
  }
  void TearDown() override {
    // The listeners capture this fixture and the events outlive it, so leaving them registered
    // would call into a destroyed object.
    TimeOfDay::OnNewDayRize.Remove(_newDays);
    BuildsController::OnBuildChanged.Remove(_changes);
    // Static state set up for this test would otherwise reach the next one.
    PushManager::IsReady = false;
    PushManager::Token.reset();
    BuildsController::GameStarted();
    GameServerTest::TearDown();
    eng::Settings::Unset("device.id");
    eng::Settings::Unset("socket.reconnect_delay");
    NetworkController::InitProcess = nullptr;
  }

  // Frames whose time step is the real time passed, so that the day clock keeps pace with the server's.
  static bool RunRealTime(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // A steady clock is not affected by changes to the system time, which would distort both the
    // limit and the time steps.
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (!done()) {
      const auto now = std::chrono::steady_clock::now();
      // The condition is asked first, so one that already holds succeeds without running a frame,
      // even with no time left.
      if (now - start > limit) return false;
      eng::Engine::Frame(std::chrono::duration<double>(now - last).count());
      last = now;
      // Spares the processor; the pause is part of the next frame's time step, so no game time is
      // lost.
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }
  static WebSocketController* Socket() { return WebSocketController::Instance; }
  void StartGame() {
    ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, 30s));
    // The controller may not exist yet, hence the null check before asking for the connection.
    ASSERT_TRUE(RunUntil([] { return Socket() && Socket()->IsConnected(); }));
    Frames(10);  // the subscriptions are in place
  }
  // A neighbour of the player's region with a street; returns the neighbour's id.
  std::string Neighbour(const std::string& login) {
    // Takes the region from the login reply, so it works only after StartGame has logged in.
    auto reply = Server().Control("/_control/players", {{"login", login},
                                                        {"password", "pw-" + login},
                                                        {"regionId", LoginController::LoginResponse.data.regionId},
                                                        {"street", true}});
    EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
    return reply["data"]["profile"].value("_id", std::string());
  }
  // A finished building on the owner's street, pushed on the region channel; returns its id.
  std::string Build(const std::string& owner, int y) {
    // Callers pass different y values to place several buildings on one street, as x is fixed.
    auto reply = Server().Control("/_control/builds", {{"owner", owner}, {"typeId", "farm"}, {"position", {{"x", 1}, {"y", y}}}});
    EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
    return reply["data"].value("_id", std::string());
  }
  static size_t Count(const std::vector<std::string>& paths, const std::string& path) {
    return static_cast<size_t>(std::count(paths.begin(), paths.end(), path));
  }
  size_t ChangesOf(const std::string& id) const { return static_cast<size_t>(std::count(_changed.begin(), _changed.end(), id)); }

  // As a member it outlasts TearDown, so the folder is still there while the scene is being taken
  // down.
  eng::TempDataDir _dataDir;
  eng::ListenerId _newDays = 0, _changes = 0;
  int _newDayCount = 0;
  std::vector<std::string> _changed;
};

TEST_F(RealtimeE2E, TheRegionsDayAdvancesOnTheServerAndTheNewDayBeginsAtItsBoundary) {
  eng::LogCapture log;
  StartGame();
  TimeOfDay* clock = TimeOfDay::Instance;
  ASSERT_NE(clock, nullptr);
  // A short day set once the client runs and pushed to it, so a slow start-up cannot use it up.
  for (const char* region : {"region-docks", "region-hill"})
    Server().Control("/_control/day", {{"regionId", region}, {"duration", 10}, {"time", 0}});
  ASSERT_TRUE(RunRealTime([clock] { return clock->DayDuration() == 10; }, 10s)) << "the pushed day reaches the clock";
  // Taken after the short day has arrived, so day changes during start-up do not count.
  const int before = _newDayCount;
  ASSERT_LT(clock->GetInhTime(), 0.9f) << "the day still has some way to go";
  // With a day of 10 seconds, 25 seconds leave ample room for one boundary.
  ASSERT_TRUE(RunRealTime([&] { return _newDayCount > before; }, 25s));
  EXPECT_EQ(_newDayCount, before + 1);
  EXPECT_LT(clock->GetInhTime(), 0.25f);
  EXPECT_EQ(clock->ActualPeriod()->name, "Night");
  ASSERT_TRUE(RunRealTime([&] { return log.Contains("dayEnd"); }, 5s)) << "the server ended its day too";
  // The condition is never true, so this simply runs frames for 1.5 seconds and the result is of
  // no interest. Together with the wait of up to 5 seconds above it stays below the 10 seconds of
  // a day, so no second boundary falls into it.
  RunRealTime([] { return false; }, 1500ms);
  EXPECT_EQ(_newDayCount, before + 1) << "the server's day push does not start the day again";
}

TEST_F(RealtimeE2E, AFocusLossAndRegainRebuildsTheMapsAndTheChannel) {
  StartGame();
  const std::string owner = Neighbour("focus-neighbour");
  const std::string first = Build(owner, 1), second = Build(owner, 2);
  ASSERT_TRUE(RunUntil([] { return BuildsController::AllBuilds.Size() == 2; }));
  ASSERT_EQ(Socket()->ListenedBuilds().size(), 2u);
  // Start-up has already requested the list, so the resync is measured as a difference.
  const size_t loadsBefore = Count(Server().RequestPaths(), "/build/list");

  eng::LogCapture log;
  eng::World::SendApplicationFocus(false);
  EXPECT_TRUE(log.Contains("Application Nofocus"));
  EXPECT_TRUE(log.Contains("WebSocket connected = True"));
  // Removes the messages of the focus loss, so the next checks can match only those of the regain.
  log.Clear();
  eng::World::SendApplicationFocus(true);
  EXPECT_TRUE(log.Contains("Application focus"));
  EXPECT_TRUE(log.Contains("WebSocket connected = False")) << "the disconnect has just happened";
  // No frame has run since the focus call, so the map is emptied within the call itself and filled
  // again later.
  EXPECT_TRUE(BuildsController::AllBuilds.Empty());
  ASSERT_TRUE(RunUntil([] { return BuildsController::AllBuilds.Size() == 2 && Socket()->IsConnected(); }));
  EXPECT_EQ(Count(Server().RequestPaths(), "/build/list"), loadsBefore + 2) << "the region's and the player's own";
  EXPECT_EQ(Socket()->ListenedBuilds().size(), 2u);

  // Each building channel is subscribed once again: one push, one merge.
  Frames(10);
  // Forgets the changes reported during the reload, leaving only those caused by the push below.
  _changed.clear();
  Server().Control("/_control/push", {{"channel", first}, {"payload", {{"_id", first}, {"owner", owner}, {"level", 4}}}});
  ASSERT_TRUE(RunUntil([this, &first] { return ChangesOf(first) > 0; }));
  // A second subscription would deliver the same push twice; the extra frames give such a
  // duplicate time to show up and raise the count to 2.
  Frames(20);
  EXPECT_EQ(ChangesOf(first), 1u);
  EXPECT_EQ(BuildsController::AllBuilds.Find(first)->level, 4);
  // The restored building channels alone do not prove this one: a new building is announced on the
  // region channel.
  const std::string third = Build(owner, 3);
  ASSERT_TRUE(RunUntil([&] { return BuildsController::AllBuilds.Contains(third); })) << "the region channel is back";
  EXPECT_TRUE(BuildsController::AllBuilds.Contains(second));
}

TEST_F(RealtimeE2E, FocusBeforeTheStartHasFinishedOnlyLogs) {
  eng::LogCapture log;
  // StartGame is deliberately not called, so the focus arrives while start-up is still under way.
  eng::World::SendApplicationFocus(true);
  EXPECT_TRUE(log.Contains("Application focus"));
  // Either connection state is accepted at this early point, so the value is left out.
  EXPECT_TRUE(log.Contains("WebSocket connected = "));
  Frames(5);
  EXPECT_EQ(Count(Server().RequestPaths(), "/build/list"), 0u);
}

TEST_F(RealtimeE2E, AFailedResyncSaysSoAndLeavesTheChannelReconnected) {
  StartGame();
  const std::string owner = Neighbour("resync-neighbour");
  // Set after StartGame, so the first load succeeds and the fault meets the resync.
  Server().Fault("/build/list", "error", "db down");
  eng::LogCapture log;
  // No focus loss comes before it: regaining focus is enough to start a resync.
  eng::World::SendApplicationFocus(true);
  ASSERT_TRUE(RunUntil([&] { return log.Contains(eng::LogLevel::Error, "Something went wrong."); }));
  ASSERT_TRUE(RunUntil([] { return Socket()->IsConnected(); }));
  Frames(10);
  // The building is created after the failure, so it can reach the map through a new push even
  // though the reload went wrong.
  const std::string build = Build(owner, 1);
  ASSERT_TRUE(RunUntil([&] { return BuildsController::AllBuilds.Contains(build); })) << "pushes arrive again";
}

TEST_F(RealtimeE2E, AServerRestartedUnderTheClientIsReconnectedToAndPushesArriveAgain) {
  StartGame();
  const std::string address = Server().Address();
  // Cuts out what follows the last colon, so an address ending in :4000 gives 4000.
  const std::string port = address.substr(address.rfind(':') + 1);
  const std::string regionId = LoginController::LoginResponse.data.regionId;
  // Stops the server shared by the suite in the middle of the test, which the client must notice
  // as a lost connection.
  TearDownTestSuite();
  ASSERT_TRUE(RunUntil([] { return !Socket()->IsConnected(); }));
  // The client keeps trying the address it knows, so the new server has to take the same port.
  StartServer({"--port", port});
  ASSERT_EQ(Server().Address(), address);
  // With a reconnect delay of 0.3 seconds, 15 seconds leave room for many attempts.
  ASSERT_TRUE(RunUntil([] { return Socket()->IsConnected(); }, 15s));
  Frames(10);
  const std::string owner = Neighbour("restart-neighbour");
  const std::string build = Build(owner, 1);
  ASSERT_TRUE(RunUntil([&] { return BuildsController::AllBuilds.Contains(build); })) << "the region channel is back";
  // The client carries on with the region it had before the restart.
  EXPECT_EQ(LoginController::LoginResponse.data.regionId, regionId);
}

}  // namespace
