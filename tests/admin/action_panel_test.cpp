// The action panel: the trace filter, the character message it picks by the game time, the tutorial reset
// and the stress tests on the watched building.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "admin/action_debug.h"
#include "core/account/login_controller.h"
#include "core/ui/abstract_window.h"
#include "core/ui/layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/builds_controller.h"
#include "screens/bank_dialog.h"
#include "tests/support/client_preparation.h"
#include "tests/support/scripted_transport.h"
#include "tests/support/ui_fixture.h"

namespace {

// SetUp and TearDown both reset the window and layer classes because they keep static state that
// outlives a test. In SetUp the resets come before the network scene loads, so the scene's objects
// meet empty registries.
class ActionPanelTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    test::PrepareClient();
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    test::LoadNetworkScene();
  }
  void TearDown() override {
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    // The building table and the login response are statics that the tests below fill, so they are
    // emptied here or the next test would start with them.
    BuildsController::AllBuilds.Clear();
    LoginController::LoginResponse = {};
    UiTest::TearDown();
  }
  static ActionDebug* Panel() { return eng::GameObject::Create("ActionDebug")->AddComponent<ActionDebug>(); }
};

// DebugBuild is static and takes the building id as an argument; whether it writes depends on a
// panel existing and on that panel's watched id. The calls below pass b1, so a panel watching b2
// stays silent and one watching b1 gives a single line.
TEST_F(ActionPanelTest, TheTraceWritesOnlyForTheWatchedBuildingOfAnEnabledPanel) {
  struct Case {
    const char* name;
    bool panel;
    const char* watched;
    size_t lines;
  };
  const Case cases[] = {{"no panel", false, "", 0}, {"another id", true, "b2", 0}, {"the watched id", true, "b1", 1}};
  for (const Case& c : cases) {
    ActionDebug* panel = c.panel ? Panel() : nullptr;
    if (panel) panel->_buildIdToDebug = c.watched;
    eng::LogCapture log;
    ActionDebug::DebugBuild("BuildsController UpdateBuild Start", "b1");
    EXPECT_EQ(log.Lines().size(), c.lines) << c.name;
    // The closing colour tag straight after the message shows that the line is written as rich
    // text with the message at its end.
    if (c.lines) {
      EXPECT_TRUE(log.Contains("BuildsController UpdateBuild Start</color>")) << c.name;
    }
    // The panel is destroyed and a frame run before the next case, so that no case meets the panel
    // of the one before.
    if (panel) eng::Destroy(panel->gameObject());
    Frames(1);
  }
}

// BankCaseAt turns a time into the name of a case, and ShowBank uses the current game time in the
// same way. The static function is checked first, without a scene, and then one of its cases is
// followed through to the label on the dialog.
TEST_F(ActionPanelTest, ShowBankPicksTheMessageByTheGameTimeInWholeSeconds) {
  struct Case {
    double at;
    const char* caseName;
    const char* label;
  };
  const Case cases[] = {{6.4, "MafiaDoesNotSleep", "The mafia does not sleep"},
                        {7.6, "DepositHasExpired", "Your deposit has matured"}};
  for (const Case& c : cases) EXPECT_STREQ(ActionDebug::BankCaseAt(c.at), c.caseName) << c.at;
  EXPECT_STREQ(ActionDebug::BankCaseAt(5.0), "CrimeInTheCity");
  EXPECT_STREQ(ActionDebug::BankCaseAt(3.2), "YouGotRobbed");

  // Shown at 6.4 s of game time: the case of 6 s.
  ActionDebug* panel = Panel();
  while (eng::Time::timeAsDouble() < 6.4) Frames(1, 0.05);
  // The loop above moves in steps of 0.05 s and stops at the first time not below 6.4 s. The time
  // must also stay under 6.5 s, where rounding to the nearest second would leave the case of 6 s
  // and the expected label would be wrong.
  ASSERT_LT(eng::Time::timeAsDouble(), 6.5);
  panel->ShowBank();
  // The dialog gets 60 frames to open, and its instance is asserted before the label is read
  // through it.
  Frames(60);
  ASSERT_TRUE(BankDialog::Instance);
  EXPECT_EQ(BankDialog::Instance->_label->text(), cases[0].label);
}

TEST_F(ActionPanelTest, ResetTutorialsPressedTwiceRunsOneResetOfTwentySavesInTurn) {
  test::ScriptedTransport server;
  // The reply comes two frames late, so a save stays in flight long enough for an overlapping one
  // to be noticed. This one answer serves all twenty saves.
  server.Answer("/user/edit", test::ScriptedTransport::Ok(R"({"_id":"u1","guide":[]})", 1000, 2));
  LoginController::LoginResponse.data._id = "u1";
  ActionDebug* panel = Panel();
  panel->ResetTutorials();
  // Pressed before any frame has run, so the first reset is certainly still under way.
  panel->ResetTutorials();
  EXPECT_TRUE(panel->ResettingTutorials());
  EXPECT_EQ(server.InFlight(), 1) << "each save is awaited before the next";
  // Twenty saves of about two frames each fit well within 200 frames. The limit turns a reset that
  // never ends into a failed check instead of an endless loop.
  for (int i = 0; i < 200 && panel->ResettingTutorials(); ++i) {
    Frames(1);
    EXPECT_LE(server.InFlight(), 1);
  }
  EXPECT_FALSE(panel->ResettingTutorials());
  // A second reset that had run as well would have brought the count to 40.
  EXPECT_EQ(server.RequestsTo("/user/edit").size(), 20u) << "the second press did nothing";
  const auto last = eng::json::Document::parse(server.RequestsTo("/user/edit").back().body);
  // Starts false and turns true only on an entry 19 with step 0 and not completed, so a guide that
  // lacks the entry fails too.
  bool reset19 = false;
  for (const auto& entry : last["guide"])
    if (entry["Id"] == 19) reset19 = entry["Step"] == 0 && entry["Completed"] == false;
  EXPECT_TRUE(reset19) << last.dump();
}

TEST_F(ActionPanelTest, LoginInfoDumpsTheProfileWithoutItsToken) {
  LoginController::LoginResponse.data._id = "u1";
  LoginController::LoginResponse.data.name = "Dockside Ltd";
  LoginController::LoginResponse.data.token = "secret-token-77";
  eng::LogCapture log;
  Panel()->LoginInfo();
  // Shows that the profile was written at all; on an empty log the two checks for the token would
  // pass without meaning anything.
  EXPECT_TRUE(log.Contains("Dockside Ltd"));
  EXPECT_FALSE(log.Contains("secret-token-77"));
  // The key must be gone along with its value, so an emptied token field would fail as well.
  EXPECT_FALSE(log.Contains("\"token\""));
}

TEST_F(ActionPanelTest, TheStressTestsParseTheWatchedRecordAndNothingWithoutOne) {
  eng::LogCapture log;
  ActionDebug* panel = Panel();
  panel->_goalCount = 7;
  // Both tests are called directly while no building is watched. They must give up before the
  // first parse, and the text searched for below is common to both of their closing messages.
  panel->DeserializeDefaultStress();
  panel->DeserializeThreadStress();
  Frames(3);
  EXPECT_FALSE(log.Contains("Done 100")) << "no watched building";

  BuildsController::Build record;
  record.level = 3;
  BuildsController::AllBuilds.Store("b1", record);
  panel->_buildIdToDebug = "b1";
  // Ticking the box starts the run from the panel's own update, so one frame is enough for the
  // simple test to start and finish.
  panel->_defTest = true;
  Frames(1);
  EXPECT_TRUE(log.Contains("Done 100 simple"));
  EXPECT_EQ(panel->CurrentCount(), 7);
  // This run works on another thread, which does not keep step with frames, so the loop sleeps
  // between them instead of counting on a fixed number.
  panel->_threadTest = true;
  // The worker's own pace: frames until it is done, at most 5 s.
  for (int i = 0; i < 1000 && !log.Contains("Done 100 thread"); ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(log.Contains("Done 100 thread"));
  // Seven again and not 14: the count starts afresh for the second run.
  EXPECT_EQ(panel->CurrentCount(), 7);
  EXPECT_FALSE(panel->_defTest || panel->_threadTest) << "the boxes clear themselves";
}

}  // namespace
