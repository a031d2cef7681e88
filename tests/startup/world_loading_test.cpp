/*
 * Drives the client's start-up with scripted server replies and checks where it ends: a finished
 * city, a scene reload or a dialog. The start-up tests script the street replies, step frames,
 * then judge the outcome from the recorded requests, the scene load count and the static events of
 * NetworkController. Replies scripted for the same path are used in the order they were added,
 * which both the new-player test and the bankruptcy fixture rely on. The tests at the end script
 * no replies: they write the profile straight into LoginController::LoginResponse, and the report
 * rule and the level-up pop-up work from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/account/network_controller.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "screens/check_report_dialog.h"
#include "screens/pop_up_after_bankroupt_dialog.h"
#include "core/ui/pop_up_layer_controller.h"
#include "screens/pop_up_level_up.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/engine.h"
#include "tests/startup/start_up_fixture.h"

namespace {

using test::ScriptedTransport;

class WorldLoadingTest : public test::StartUpTest {
 protected:
  void ScriptWorldLoading() override {
    AnswerEmptyCatalogues();
    AnswerSignIn();
    // Two players per region.
    _server.Answer("/settings/list", ScriptedTransport::Ok(R"({"version":8,"defaultRegionParams":{"usersLimit":2}})"));
  }
  // The handlers capture locals of the test body by reference, so they must be gone before another
  // test can fire these static events.
  void TearDown() override {
    for (eng::Event<>* e : {&NetworkController::OnStreetsGetDone, &NetworkController::OnStreetsBuildingDone,
                            &NetworkController::OnInitDone})
      e->RemoveAll();
    StartUpTest::TearDown();
  }
  // Takes records already joined with commas. The reported total stays 1 however many are passed.
  void AnswerStreets(const std::string& streets) {
    _server.Answer("/street/list", ScriptedTransport::Ok(R"({"streets":[)" + streets + R"(],"total":1})"));
  }
};

TEST_F(WorldLoadingTest, PlayerWithAStreetMakesNoStreetAndReachesInitDone) {
  AnswerStreets(StreetRecord("s1", "u1", 1) + "," + StreetRecord("s2", "other", 2));
  _server.Answer("/street/s1/security", ScriptedTransport::Ok(R"({"security":3})"));
  _server.Answer("/street/s2/security", ScriptedTransport::Ok(R"({"security":1})"));
  // In this frame the splash's loading bar takes the stage events over, so the handlers are added
  // only after it.
  Frames(1);
  int64_t streetsFrame = -1, buildingFrame = -1, initDone = 0;
  NetworkController::OnStreetsGetDone.Add([&] { streetsFrame = eng::Time::frameCount(); });
  NetworkController::OnStreetsBuildingDone.Add([&] { buildingFrame = eng::Time::frameCount(); });
  NetworkController::OnInitDone.Add([&] { ++initDone; });
  Frames(60);
  EXPECT_EQ(SentTo("/street/create"), 0u);
  ASSERT_GE(streetsFrame, 0);
  // The building stage must end at least two frames after the list arrived: with streets at frame
  // 5, frame 7 passes and frame 6 does not. An event that never fired leaves buildingFrame at -1,
  // which makes the difference negative and fails too.
  EXPECT_GE(buildingFrame - streetsFrame, 2);
  // A counter rather than a flag, so that a second announcement would also fail.
  EXPECT_EQ(initDone, 1);
  EXPECT_TRUE(NetworkController::IsAlreadyInit());
  EXPECT_EQ(_server.RequestsTo("/street/s1/security").size() + _server.RequestsTo("/street/s2/security").size(), 2u);
}

TEST_F(WorldLoadingTest, NewPlayerGetsTheLowestFreePositionAndTheListIsLoadedAgain) {
  // The first list holds only the neighbour's street, so the client has to create one. The second,
  // used after the creation, holds the player's own street and lets the start-up finish. Position
  // 2 is taken, which leaves 1 as the lowest free position.
  AnswerStreets(StreetRecord("s2", "other", 2));
  AnswerStreets(StreetRecord("s2", "other", 2) + "," + StreetRecord("s1", "u1", 1));
  _server.Answer("/street/s2/security", ScriptedTransport::Ok(R"({"security":1})"));
  _server.Answer("/street/create", ScriptedTransport::Ok("{}"));
  Frames(60);
  auto created = _server.RequestsTo("/street/create");
  ASSERT_EQ(created.size(), 1u);
  // Compares raw text, so the key order and the lack of spaces in the written JSON matter here.
  EXPECT_NE(created[0].body.find(R"("matrix":{"x":1,"y":1000})"), std::string::npos) << created[0].body;
  EXPECT_NE(created[0].body.find(R"("position":{"x":1,"y":1})"), std::string::npos) << created[0].body;
  EXPECT_EQ(SentTo("/street/list"), 2u);
  EXPECT_TRUE(NetworkController::IsAlreadyInit());
}

TEST_F(WorldLoadingTest, FullRegionReloadsTheSceneAndAfterThreeStartsSaysSo) {
  // With usersLimit at 2, p1 and p2 hold both positions and the player has no street among them,
  // so no position is free and no creation may be sent.
  AnswerStreets(StreetRecord("a", "p1", 1) + "," + StreetRecord("b", "p2", 2));
  _server.Answer("/street/a/security", ScriptedTransport::Error("no security"));
  _server.Answer("/street/b/security", ScriptedTransport::Error("no security"));
  eng::LogCapture log;
  // Taken before the frames run, so only reloads made during them count. The first start and two
  // reloads make the three starts, and the third ends in the dialog.
  int loads = eng::Engine::sceneLoadCount();
  Frames(60);
  EXPECT_EQ(SentTo("/street/create"), 0u);
  EXPECT_EQ(eng::Engine::sceneLoadCount(), loads + 2);  // two reloads, then the dialog instead of a third
  YesNoDialog* dialog = YesNoDialog::GetSomeInstance();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->_okButton._labelTextArea->text(), "Restart");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "the region is full"));
  EXPECT_FALSE(NetworkController::IsAlreadyInit());
}

// Only starts that find no free position count towards the region-full dialog; a refused creation only reloads.
TEST_F(WorldLoadingTest, RefusedCreationsReloadWithoutCountingTowardsTheDialog) {
  // Position 1 is free, so each start gets as far as the creation request, is refused there and
  // reloads the scene.
  AnswerStreets(StreetRecord("a", "p1", 2));
  _server.Answer("/street/a/security", ScriptedTransport::Ok(R"({"security":1})"));
  _server.Answer("/street/create", ScriptedTransport::Error("Street position 1,1 is taken"));
  eng::LogCapture log;
  int loads = eng::Engine::sceneLoadCount();
  Frames(100);
  // Lower bounds, since the number of rounds that fit into 100 frames is not fixed. Four is
  // enough: it is one more than the three starts after which a full region brings up the dialog.
  EXPECT_GE(SentTo("/street/create"), 4u);
  EXPECT_GE(eng::Engine::sceneLoadCount(), loads + 4);
  EXPECT_EQ(YesNoDialog::GetSomeInstance(), nullptr);
  EXPECT_FALSE(log.Contains("the region is full"));
}

}  // namespace

namespace {

class BankruptStartTest : public WorldLoadingTest {
 protected:
  // The bankrupt profile has to be scripted before the base class adds its ordinary sign-in reply.
  // In the other order the first sign-in would get the ordinary profile and the notice would not
  // appear.
  void ScriptWorldLoading() override {
    _server.Answer("/user/signin", ScriptedTransport::Ok(test::ProfileData(R"("isBankrupt":true)")));
    WorldLoadingTest::ScriptWorldLoading();
  }
};

TEST_F(BankruptStartTest, ShowsTheNoticeThenMarksScenariosZeroToSevenCompleteBeforeTheHud) {
  AnswerStreets(StreetRecord("s1", "u1", 1));
  _server.Answer("/street/s1/security", ScriptedTransport::Ok(R"({"security":1})"));
  _server.Answer("/user/edit", ScriptedTransport::Ok(test::ProfileData(R"("isBankrupt":false)")));
  Frames(60);
  ASSERT_TRUE(PopUpAfterBankrouptDialog::Instance);
  // Nothing may be saved while the notice is still open; the edit goes out only after the click
  // that hides it.
  EXPECT_EQ(SentTo("/user/edit"), 0u);

  ASSERT_TRUE(eng::ui::UiDriver::Click(PopUpAfterBankrouptDialog::Instance->_hideButton->gameObject()));
  Frames(30);
  auto edits = _server.RequestsTo("/user/edit");
  // All eight scenarios travel in one edit request, not one request each.
  ASSERT_EQ(edits.size(), 1u);
  auto body = eng::json::Parse(edits[0].body);
  ASSERT_TRUE(body);
  const auto& guide = (*body)["guide"];
  ASSERT_EQ(guide.size(), 8u);
  for (int id = 0; id < 8; ++id) {
    EXPECT_EQ(guide[id]["Id"], id);
    EXPECT_EQ(guide[id]["Step"], 100);
    EXPECT_EQ(guide[id]["Completed"], true);
    EXPECT_EQ(guide[id]["LastSaveTime"], 0);
  }
  EXPECT_EQ(eng::GameObject::FindObjectOfType<CheckReportDialog>(), nullptr);
}

struct AwayCase {
  int64_t last, prev;
  bool scenario3Completed;
  bool expected;
};

class CheckReportRuleTest : public test::AccountTest {};

TEST_F(CheckReportRuleTest, OffersTheReportAfterFourHoursAwayOnceScenarioThreeIsDone) {
  // Four hours are 14400 seconds and the limit is inclusive: 14400 passes, 14399 does not. The
  // third row has enough time away but lacks scenario 3. The last has times around 2^32 with a gap
  // of 20000, and cutting them to 32 bits would turn last into 0 and make the gap negative.
  const AwayCase cases[] = {
      {100000 + 14400, 100000, true, true},  {100000 + 14399, 100000, true, false},
      {100000 + 14400, 100000, false, false}, {int64_t{1} << 32, (int64_t{1} << 32) - 20000, true, true},
  };
  for (const auto& c : cases) {
    auto& profile = LoginController::LoginResponse.data;
    profile.signins.last = c.last;
    profile.signins.prev = c.prev;
    // Drops the scenario 3 entry of the row before, which would otherwise make the third row pass
    // the rule.
    profile.guide.clear();
    if (c.scenario3Completed)
      profile.guide.push_back({eng::json::ToJson(MainTutorialController::TutorScenario{3, 10, true, 0})});
    EXPECT_EQ(CheckReportDialog::NeedToShow(), c.expected) << c.last << " - " << c.prev;
  }
}

class LevelUpFillTest : public test::AccountTest {
 protected:
  // Lists the levels in the order FindObjectsOfType returns the pop-ups; the final check expects
  // the older one first.
  static std::vector<std::string> ShownLevels() {
    std::vector<std::string> levels;
    for (auto* popUp : eng::GameObject::FindObjectsOfType<PopUpLevelUp>()) levels.push_back(popUp->_levelReachedTextArea->text());
    return levels;
  }
};

// A level change while a level-up pop-up is open fills the pop-up it opens, not the open one.
TEST_F(LevelUpFillTest, EachFillGoesToThePopUpOpenedAfterIt) {
  LoginController::LoginResponse.data.level = 3;
  PopUpLevelUp::InitLate();
  PopUpLayerController::ShowWindow("LevelUpMessage");
  Frames(2);
  ASSERT_EQ(ShownLevels(), (std::vector<std::string>{"3"}));
  LoginController::LoginResponse.data.level = 4;
  PopUpLevelUp::InitLate();
  // Gives a wrongly directed fill time to reach the open pop-up; checked at once, the old level
  // would prove nothing.
  Frames(3);
  EXPECT_EQ(ShownLevels(), (std::vector<std::string>{"3"})) << "the open pop-up keeps its level";
  PopUpLayerController::ShowWindow("LevelUpMessage");
  Frames(2);
  EXPECT_EQ(ShownLevels(), (std::vector<std::string>{"3", "4"}));
}

}  // namespace
