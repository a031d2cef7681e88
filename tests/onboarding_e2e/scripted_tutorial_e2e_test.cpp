// The scripted main tutorial against the local game server, the client started with "tutorial.scripted": a new
// player plays the company set-up and the camera lesson as he taps them, each step kept on the server; the
// skip button pressed during the camera lesson leaves every scenario completed over a restart; a player whose
// street has room for the tutorial buildings runs scenario 3 through all its blocks by his taps; a player past
// the first four scenarios is handed to the soft tutorial.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/city_scene.h"
#include "engine/core/settings.h"
#include "engine/ui/event_system.h"
#include "game/builds_controller.h"
#include "hud/building_hud_unit.h"
#include "hud/main_building_hud.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/scene3d/camera.h"
#include "hud/main_perking_hud.h"
#include "hud/perking_hud_perk_unit.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "hud/pop_up_custom_perk_price.h"
#include "hud/screen_space_marker.h"
#include "hud/second_perking_ui.h"
#include "tutorial_scripted/scripted_scenario_three.h"
#include "world/building_marker.h"
#include "world/cam_mover.h"
#include "tests/onboarding_e2e/touch_e2e_fixture.h"
#include "world/builder.h"
#include "tutorial/tutor_pop_up_mask.h"
#include "tutorial_scripted/main_tutorial_runner.h"
#include "tutorial_scripted/soft_tutorial_controller.h"

namespace {

using eng::json::Document;
using eng::ui::UiDriver;
using namespace std::chrono_literals;

// Runs the client with the scripted tutorial in place of the plain one. The tests prepare the
// player on the server where they need one, call StartUp, then alternate between a tap and a wait
// for the step that the tap should save.
class ScriptedTutorialE2E : public test::TouchOnboardingE2E {
 protected:
  void SetUp() override {
    TouchOnboardingE2E::SetUp();
    // The setting has to be in place before a test calls StartUp, as the scene is loaded there and
    // the scripted runner is put in it by this setting.
    eng::Settings::Set(kScriptedTutorialSetting, "true");
  }
  void TearDown() override {
    TouchOnboardingE2E::TearDown();
    // Settings outlive the scene, so without this a later test in the same process would start
    // with the scripted tutorial too.
    eng::Settings::Unset(kScriptedTutorialSetting);
  }
  static bool HintSays(const char* key) { return HintShown(eng::Localization::Get(key)); }
  // Drags the map where no window covers it, back and forth, until step is saved for scenario 1.
  void DragUntilSaved(int step) {
    // The test is for at least the step, not for equality: the script can save further steps by
    // itself between two checks, and an exact match could then be missed. Each check asks the
    // server for the profile.
    DragUntil([step] { return ServerStep(1) >= step; }, 200ms);
  }
  // Turns the wheel a notch a frame, in and out, until step is saved for scenario 1.
  void WheelUntilSaved(int step) {
    WheelUntil([step] { return ServerStep(1) >= step; }, 100ms);
  }
  // No tutorial overlay or intro shows for a while; the windows open meanwhile are named on failure.
  static void NoTutorialShows() {
    // Names are gathered over the whole time, so an overlay that shows briefly and goes again is
    // still caught. A name already in the text is not added twice.
    std::string seen;
    RunUntil([&seen] {
      for (AbstractWindow* window : AbstractWindow::GetCurrentWindows())
        if (window && seen.find(window->gameObject()->name()) == std::string::npos) seen += window->gameObject()->name() + " ";
      // Never satisfied, so that the full three seconds are watched.
      return false;
    }, 3s);
    // The search is for a part of the text, so an object name with something before or after the
    // overlay's name matches as well.
    for (const char* overlay : {"TutorPopUpCurator", "TutorPopUpGesture", "TutorPopUpMask", "IntroSeq"})
      EXPECT_EQ(seen.find(overlay), std::string::npos) << seen;
  }
  // Holds the button on the point, where the camera shows it, until the building panel opens.
  void LongPress(BuildPoint* point) {
    // The camera is moved first and given time to arrive, because the screen position is computed
    // once below and would be wrong if the view still moved during the press.
    CamMover::Instance->GoToPoint(point->transform()->position());
    Wait(1500ms);
    const eng::Vector3 screen = eng::Camera::main()->WorldToScreenPoint(point->transform()->position());
    Mouse(SDL_MOUSEBUTTONDOWN, {screen.x, screen.y});
    // The outcome is kept instead of asserted at once: a failing ASSERT would return with the
    // mouse button still down.
    const bool opened = RunUntil([] { return static_cast<bool>(MainPerkingHUD::Instance); }, 5s);
    Mouse(SDL_MOUSEBUTTONUP, {screen.x, screen.y});
    ASSERT_TRUE(opened) << point->CrutchYCoord();
    Wait(600ms);
  }
  // From the open building panel: its need row of that index, the best supplier, the create-alliance button.
  static void MakeAlliance(size_t row) {
    // Guards the index below. A caller that looked for a need row and found none passes the number
    // of rows, and is stopped here: with two rows and no need, row is 2 and 2 > 2 fails.
    ASSERT_GT(MainPerkingHUD::Instance->GetAllPerks().size(), row);
    ASSERT_TRUE(UiDriver::Click(MainPerkingHUD::Instance->GetAllPerks()[row]->GetPerkButton()->gameObject()));
    SecondPerkingUI* needs = Opened(SecondPerkingUI::Instance);
    ASSERT_NE(needs, nullptr);
    // The panel can be open before its supplier row exists, so the row is awaited separately.
    ASSERT_TRUE(RunUntil([needs] { return needs->GetPerkingArea(true, true) != nullptr; }));
    ASSERT_TRUE(UiDriver::Click(needs->GetPerkingArea(true, true)));
    PopUpCreateAllianceDialog* dialog = Opened(PopUpCreateAllianceDialog::Instance);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(UiDriver::Click(dialog->GetAllianceButton()->gameObject()));
    // Instance is tested before the raw pointer is used, so a panel that closes meanwhile makes
    // the wait run out instead of reading a destroyed object.
    ASSERT_TRUE(RunUntil([needs] { return SecondPerkingUI::Instance && needs->IsPerking(); }, 15s));
  }
  // Taps the widget once nothing covers it any more (a message or frame of the tutorial fading out). A widget
  // that the HUD may make again while the tutorial fades (a perk row) is found afresh in each frame.
  using WidgetFinder = std::function<const eng::GameObject*()>;
  // Casts a ray at the widget's centre in each frame and accepts it only if what is hit belongs to
  // the widget's own branch. A fading message on top takes the hit and keeps the wait going, and
  // so does a finder that returns null.
  static bool Uncovered(const WidgetFinder& find) {
    return RunUntil([&find] {
      const eng::GameObject* widget = find();
      const eng::GameObject* hit = widget ? eng::ui::EventSystem::Raycast(UiDriver::CenterOf(widget)) : nullptr;
      return hit && hit->transform()->IsChildOf(widget->transform());
    }, 10s);
  }
  // For a widget that stays the same object during the wait. Null fails at once here, without the
  // ten seconds that a finder is given to come up with something.
  static bool Uncovered(const eng::GameObject* widget) { return widget && Uncovered([widget] { return widget; }); }
  // The finder is called once more for the click, so the tap goes to the widget that exists now
  // and not to one replaced during the wait.
  static bool TapWhenUncovered(const WidgetFinder& find) { return Uncovered(find) && UiDriver::Click(find()); }
  static bool TapWhenUncovered(const eng::GameObject* widget) { return Uncovered(widget) && UiDriver::Click(widget); }
  // A missing row gives null, which Uncovered treats as not there yet.
  static const eng::GameObject* PerkButton(PerkingHUDPerkUnit* row) { return row ? row->GetPerkButton()->gameObject() : nullptr; }
  // Closes the pop-up or panel on top by a tap above it.
  static void TapAbove() {
    // Screen heights count from the bottom, so this is 20 pixels under the top edge: on a screen
    // of 1080 by 1920 the tap lands at (540, 1900).
    UiDriver::ClickAt({eng::ui::Screen::width() * 0.5f, eng::ui::Screen::height() - 20.0f});
    Wait(800ms);
  }
  // Looks at the first need of each building alone, after checking that there is one, so a
  // building adds at most 1. The tests print the count when a wait for links fails.
  static int LinkedBuildings() {
    int linked = 0;
    for (const auto& [id, record] : BuildsController::OnlyMyBuilds)
      if (!record.perksProduce.negative.empty() && record.perksProduce.negative[0].opponentBuildId.IsSet()) ++linked;
    return linked;
  }
  // Searched anew on each call, since a restart reloads the scene and a button found before it
  // must not be used afterwards.
  static eng::GameObject* SkipButton() { return UiDriver::Find(eng::GameObject::Find("TutorialSkip"), "SkipTutorial"); }

};

TEST_F(ScriptedTutorialE2E, ANewPlayerSetsUpHisCompanyAndLearnsTheCameraStepByStepOnTheServer) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(MainTutorialRunner::Instance) << "the setting puts the scripted tutorial in the scene";
  PlayScenarioZero("Scripted");
  ASSERT_FALSE(HasFatalFailure());
  // The scripted set-up ends at step 4.
  ASSERT_TRUE(RunUntil([] { return ServerCompleted(0) && ServerStep(0) == 4; }));
  EXPECT_EQ(ServerProfile()["data"].value("name", ""), "Scripted");

  for (const char* key : {"tutorial_1_step_1_curator_value", "tutorial_1_step_2_curator_value", "tutorial_1_step_3_curator_value"})
    AnswerCurator(key);
  ASSERT_TRUE(HintSays("tutorial_1_step_8_text_value"));
  ASSERT_TRUE(RunUntil([] { return ServerStep(1) == 8; }));
  // The drag saves step 9 and the script goes on to 10 by itself, so the next wait needs no
  // further tap. Both use "at least" because 10 may already be saved when 9 is first looked for.
  DragUntilSaved(9);
  ASSERT_TRUE(RunUntil([] { return ServerStep(1) >= 10; }));
  // HintSays waits for the zoom text; should that text not be found, a gesture hint of another
  // text is accepted as well.
  ASSERT_TRUE(HintSays("tutorial_1_step_9_text_value") || TutorPopUpGesture::Instance);
  WheelUntilSaved(11);
  // WheelUntilSaved accepts a later step too, so the exact check shows that the script stands at
  // 11 until the curator's next message is answered.
  ASSERT_EQ(ServerStep(1), 11);
  AnswerCurator("tutorial_1_step_9_curator_value");
  AnswerCurator("tutorial_1_step_9c_curator_value");
  ASSERT_TRUE(HintSays("tutorial_1_step_9c_text_value"));
  // The hint can come before the frame around the button, so the frame is awaited and given time
  // to settle before the tap.
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(TutorPopUpMask::Instance); })) << "the Home button is framed";
  Wait(700ms);
  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetHomeButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return ServerCompleted(1) && ServerStep(1) == 14; }));

  AnswerCurator("tutorial_2_step_3_curator_value");
  ASSERT_TRUE(RunUntil([] { return ServerStep(2) == 3; }));
  // The same hint is expected on both sides of the restart: step 3 is what the server holds, and
  // the block that follows it begins with this hint.
  EXPECT_TRUE(HintSays("tutorial_2_step_7_text_value")) << "the first building begins at the build button";

  Restart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(PopUpIntro::Instance) << "the company set-up is done";
  EXPECT_TRUE(HintSays("tutorial_2_step_7_text_value")) << "scenario 2 goes on at its saved block";
}

TEST_F(ScriptedTutorialE2E, TheSkipButtonDuringTheCameraLessonLeavesEveryScenarioCompletedAfterARestart) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  PlayScenarioZero("Skipper");
  ASSERT_FALSE(HasFatalFailure());
  AnswerCurator("tutorial_1_step_1_curator_value");
  // The first answer is saved and the second message is up before the skip, so the button is
  // pressed in the middle of a running script and not between two scenarios.
  ASSERT_TRUE(RunUntil([] { return ServerStep(1) == 1; }));
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(TutorPopUpCurator::Instance); }, 15s));
  eng::GameObject* skip = SkipButton();
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(RunUntil([skip] { return skip->activeInHierarchy(); })) << "shown while the scripted tutorial runs";
  ASSERT_TRUE(UiDriver::Click(skip));

  ASSERT_TRUE(RunUntil([] { return ServerProfile()["data"]["guide"].size() == 20; }));
  // Besides looking for overlays, this gives the stopped script three seconds in which a late step
  // would still be saved, before the records are read.
  NoTutorialShows();
  EXPECT_FALSE(MainTutorialRunner::Instance->IsRunning());
  for (int id = 0; id < 20; ++id) EXPECT_TRUE(ServerCompleted(id)) << id;

  Restart();
  ASSERT_FALSE(HasFatalFailure());
  NoTutorialShows();
  for (int id = 0; id < 4; ++id) EXPECT_TRUE(ServerCompleted(id)) << id;
  // Still 20 after the second start, so the client added no record when it signed in again.
  EXPECT_EQ(ServerProfile()["data"]["guide"].size(), 20u) << "no step of a script was saved after the skip";
  // The runner is looked up through Instance in each frame, because the restart replaces the one
  // from before.
  ASSERT_TRUE(RunUntil([] { return MainTutorialRunner::Instance && MainTutorialRunner::Instance->IsDone; }));
  EXPECT_FALSE(SkipButton()->activeInHierarchy());
}

// The player is made on the server under this device's login before StartUp, so that the client
// signs in as him. With scenarios 0 and 1 completed he begins at scenario 2, and nothing has to be
// tapped for the first two.
TEST_F(ScriptedTutorialE2E, APlayerBuysHisFirstBuildingTheCountdownCancelsThenGetsTheTutorialBuildingsAndTheSoftTutorial) {
  Document guide = Document::array();
  for (int id = 0; id < 2; ++id) guide.push_back({{"Id", id}, {"Step", 100}, {"Completed", true}, {"LastSaveTime", 0}});
  const Document made = Server().Control("/_control/players", {{"login", LoginController::DeviceLogin()},
                                                               {"password", LoginController::DevicePassword()},
                                                               {"street", true},
                                                               {"guide", guide}});
  ASSERT_EQ(made.value("status", ""), "ok") << made.dump();
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  AnswerCurator("tutorial_2_step_3_curator_value");
  ASSERT_TRUE(HintSays("tutorial_2_step_7_text_value"));
  // The answered message fades out over the HUD, and a tap made too early would land on it instead
  // of on the build button.
  ASSERT_TRUE(Closed<TutorPopUpCurator>());
  Wait(300ms);
  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetBuildButton()->gameObject()));
  AnswerCurator("tutorial_2_step_7c_curator_value");
  ASSERT_TRUE(HintSays("tutorial_2_step_7d_text_value"));
  // The map dragged where no window covers it until the ghost stands where it can be built.
  auto curatorSays = [](const char* key) {
    return TutorPopUpCurator::Instance && TutorPopUpCurator::Instance->_messageTextArea->text() == eng::Localization::Get(key);
  };
  // The direction alternates, +60 for drags 0, 2, 4 and -60 for 1, 3, 5, so the map stays near its
  // place. If 20 drags do not bring the message, AnswerCurator below fails.
  for (int drag = 0; drag < 20 && !curatorSays("tutorial_2_step_7d_curator_value"); ++drag) {
    Drag(OpenCity(0.45f), (drag % 2 ? -1.0f : 1.0f) * 60, 8);
    Wait(300ms);
  }
  AnswerCurator("tutorial_2_step_7d_curator_value");
  ASSERT_TRUE(HintSays("tutorial_2_step_7e_text_value"));
  ASSERT_TRUE(Closed<TutorPopUpCurator>());
  ASSERT_TRUE(UiDriver::Click(Builder::Instance->GetRotateButton()->gameObject()));
  AnswerCurator("tutorial_2_step_7e_curator_value");
  AnswerCurator("tutorial_2_step_7f_curator_value");
  ASSERT_TRUE(HintSays("tutorial_2_step_7f_text_value"));
  ASSERT_TRUE(Closed<TutorPopUpCurator>());
  Wait(300ms);
  ASSERT_TRUE(UiDriver::Click(MainBuildingHUD::Instance->GetBuildUnit(0)->GetBuyButton()->gameObject()));
  // He had no building before, so a size of 1 means that this purchase came back from the server.
  ASSERT_TRUE(RunUntil([] { return BuildsController::OnlyMyBuilds.Size() == 1; }, 15s)) << "bought on the server";
  AnswerCurator("tutorial_2_step_8_curator_value");
  ASSERT_TRUE(RunUntil([] { return ServerStep(2) == 8; }));
  AnswerCurator("tutorial_2_step_9_curator_value");
  // The countdown's text changes as time runs, so it is recognised by the colon of its clock and
  // not compared with a fixed string.
  ASSERT_TRUE(RunUntil([] {
    return TutorPopUpGesture::Instance && TutorPopUpGesture::Instance->_messageTextArea->text().find(':') != std::string::npos;
  }, 15s)) << "the countdown shows";
  ASSERT_TRUE(RunUntil([] { return ServerCompleted(2) && ServerStep(2) == 10; }, 60s));
  // Back to 0 before scenario 3, so the types gathered below come from the tutorial's own
  // buildings and not from this purchase.
  ASSERT_TRUE(RunUntil([] { return BuildsController::OnlyMyBuilds.Size() == 0; }, 15s)) << "the construction is cancelled";
  AnswerCurator("tutorial_3_step_3_curator_value");
  // Scenario 3 places the tutorial buildings in list order on the free tutorial points of his street; a new
  // street has only its first segment open, two of its tutorial points, so it ends at step 99 when none is left.
  ASSERT_TRUE(RunUntil([] { return ServerCompleted(3); }, 90s)) << ServerStep(3);
  // Tells the end for want of room from the regular end, which is step 27.
  EXPECT_EQ(ServerStep(3), 99);
  std::set<std::string> types;
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds) types.insert(record.typeId.Text());
  ASSERT_FALSE(types.empty());
  // Fewer types than the list holds means that the street did run out of room. It also keeps the
  // end of the range below inside the list.
  ASSERT_LT(types.size(), MainBuildingHUD::TutorBuilds.size());
  // Compares with the start of the list: with two types placed, they must be its entries 0 and 1.
  // A type skipped in between would fail.
  EXPECT_EQ(types, std::set<std::string>(MainBuildingHUD::TutorBuilds.begin(), MainBuildingHUD::TutorBuilds.begin() +
                                                                                 static_cast<std::ptrdiff_t>(types.size())));
  // The runner ends and hands over to the soft tutorial.
  ASSERT_TRUE(RunUntil([] { return MainTutorialRunner::Instance && MainTutorialRunner::Instance->IsDone; }, 15s));
  EXPECT_TRUE(SoftTutorialController::Instance && SoftTutorialController::Instance->IsPolling());
}

TEST_F(ScriptedTutorialE2E, AStreetWithRoomForTheTutorialBuildingsRunsScenarioThreeByTapsToItsEndAndTheSoftTutorial) {
  // Scenarios 0 to 2 are completed, so the client begins at scenario 3.
  Document guide = Document::array();
  for (int id = 0; id < 3; ++id) guide.push_back({{"Id", id}, {"Step", 100}, {"Completed", true}, {"LastSaveTime", 0}});
  const Document made = Server().Control("/_control/players", {{"login", LoginController::DeviceLogin()},
                                                               {"password", LoginController::DevicePassword()},
                                                               {"street", true},
                                                               {"guide", guide}});
  ASSERT_EQ(made.value("status", ""), "ok") << made.dump();
  // The street's owner id is used twice: to place the buildings below, and later to find the built
  // points of this street.
  const std::string owner = made["data"]["street"].value("owner", std::string());
  // The last two tutorial types already stand, waiting for their start, on the second and third segments of
  // his street (points 2 and 4), which opens them: the first three segments' tutorial points are then in view.
  for (const auto& [entry, y] : {std::pair{3, 2}, std::pair{4, 4}}) {
    // Entry 3 of the list goes to y 2 and entry 4 to y 4. They are made before StartUp, so the
    // client finds them at its first load, and unstarted, so they join the ones to be activated by
    // a tap.
    const Document build = Server().Control("/_control/builds", {{"owner", owner},
                                                                 {"typeId", MainBuildingHUD::TutorBuilds[entry]},
                                                                 {"position", {{"x", 1}, {"y", y}}},
                                                                 {"started", false}});
    ASSERT_EQ(build.value("status", ""), "ok") << build.dump();
  }
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  AnswerCurator("tutorial_3_step_3_curator_value");
  ASSERT_TRUE(RunUntil([] { return ServerStep(3) >= 10; }, 90s)) << ServerStep(3);
  // A street without enough room also passes the wait above, since it ends at 99, but it is then
  // completed; this check tells the two apart.
  EXPECT_FALSE(ServerCompleted(3)) << "a free tutorial point was left for every building";
  std::set<std::string> types;
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds) types.insert(record.typeId.Text());
  EXPECT_EQ(types, std::set<std::string>(MainBuildingHUD::TutorBuilds.begin(), MainBuildingHUD::TutorBuilds.end()));
  // Two texts are joined in one message here. AnswerCurator compares with the text of a single
  // key, so its steps are done by hand: wait, let the message fade in, press OK.
  ASSERT_TRUE(RunUntil([] {
    return TutorPopUpCurator::Instance &&
           TutorPopUpCurator::Instance->_messageTextArea->text() == eng::Localization::Get("tutorial_3_step_11_curator_value") +
                                                                        "\n\n " + eng::Localization::Get("tutorial_3_step_11b_curator_value");
  }, 15s));
  Wait(600ms);
  ASSERT_TRUE(UiDriver::Click(TutorPopUpCurator::Instance->GetOkButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return ServerStep(3) == 12; }, 15s));

  // Activation: he taps each marker that asks for a start, where the hand leads, while the counter counts.
  const std::string counter = eng::Localization::Get("tutorial_3_step_12_text_value") + "\n" +
                              eng::Localization::Get("tutorial_3_step_12b_text_value") + " ";
  // One marker a pass, at most 20. Buildings come to ask for their start at different times, so
  // each pass waits up to 40 s for the next one.
  for (int tap = 0; tap < 20 && ServerStep(3) < 13; ++tap) {
    BuildingMarker* waiting = nullptr;
    RunUntil([&waiting] {
      for (BuildingMarker* marker : BuildingMarker::AllMarkers)
        if (marker && marker->GetActualType() == BuildingMarker::ActualType::NeedActivation) waiting = marker;
      // Ends on either outcome. If step 13 is saved while no marker asks, waiting stays null and
      // the loop is left below.
      return waiting || ServerStep(3) >= 13;
    }, 40s);
    if (!waiting) break;
    ASSERT_TRUE(TutorPopUpGesture::Instance);
    // A match at position 0 means that the hint starts with the counter's text; the running count
    // after it is left open.
    EXPECT_EQ(TutorPopUpGesture::Instance->_messageTextArea->text().rfind(counter, 0), 0u);
    CamMover::Instance->GoToPoint(waiting->transform()->position());
    // The screen marker is looked up by key in each frame, as it may not exist until the camera
    // has come near, and a culled one cannot be tapped.
    auto seen = [waiting] {
      ScreenSpaceMarker* marker = ScreenSpaceMarker::GetKeyedMarker(waiting->GetKey());
      return marker && !marker->IsCulled();
    };
    ASSERT_TRUE(RunUntil(seen, 10s));
    ASSERT_TRUE(UiDriver::Click(ScreenSpaceMarker::GetKeyedMarker(waiting->GetKey())->_button->gameObject()));
    // Gives the tap time to take effect, so the next pass does not find the same marker still
    // asking.
    Wait(1500ms);
  }
  // Leaving the loop is not success by itself: after 20 taps or 40 s without a marker, the step
  // may still be missing.
  ASSERT_TRUE(RunUntil([] { return ServerStep(3) >= 13; }, 60s)) << ServerStep(3);
  for (BuildingMarker* marker : BuildingMarker::AllMarkers)
    EXPECT_FALSE(marker && marker->GetActualType() == BuildingMarker::ActualType::NeedActivation) << "each start was tapped";

  // The building panel: a long tap on the first of his built points, where the hand leads.
  ASSERT_TRUE(HintSays("tutorial_3_step_15_text_value"));
  // Takes the first point with a building in the order of the owner's list, which has to be the
  // one that the script waits for; a long tap on another would not be what the hand asks.
  BuildPoint* goal = nullptr;
  for (const auto& point : BuildPoint::BuildPointsByOwnerId[owner])
    if (point && !point->IsEmpty(true)) {
      goal = point.get();
      break;
    }
  ASSERT_NE(goal, nullptr);
  LongPress(goal);
  ASSERT_FALSE(HasFatalFailure());
  for (const char* key : {"tutorial_3_step_19_curator_value", "tutorial_3_step_22_curator_value", "tutorial_3_step_24_curator_value"})
    AnswerCurator(key);
  ASSERT_TRUE(HintSays("tutorial_3_step_25_text_value"));
  // The rows can be made again while the message fades, so the first one is fetched in each frame;
  // an empty list gives null and the wait goes on.
  ASSERT_TRUE(TapWhenUncovered([] {
    const auto& rows = MainPerkingHUD::Instance->GetAllPerks();
    return rows.empty() ? nullptr : PerkButton(rows[0].get());
  }));
  ASSERT_TRUE(Opened(PopUpCustomPerkPrice::Instance));
  ASSERT_TRUE(RunUntil([] { return ServerStep(3) == 25; }));
  AnswerCurator("tutorial_3_step_25_curator_value");
  ASSERT_TRUE(HintSays("tutorial_3_step_26_text_value"));
  ASSERT_TRUE(TapWhenUncovered(UiDriver::Find(PopUpCustomPerkPrice::Instance->gameObject(), "Panel/Button")));
  ASSERT_TRUE(RunUntil([] { return !PopUpCustomPerkPrice::Instance; })) << "the price pop-up closes";
  for (const char* key : {"tutorial_3_step_26_curator_value", "tutorial_3_step_27_curator_value", "tutorial_3_step_28_curator_value"})
    AnswerCurator(key);
  ASSERT_TRUE(HintSays("tutorial_3_step_28_text_value"));
  // No tutorial type lists three rows (a product and a need at most), so the hand waits at the origin; he
  // steps through his buildings in the panel to one with a need, and taps that.
  auto needRow = []() -> PerkingHUDPerkUnit* {
    // Gives the first row that is a need, or null for a building that lists products alone. It
    // reads the panel as it is now, so it can be asked again after each step to another building.
    for (const auto& row : MainPerkingHUD::Instance->GetAllPerks())
      if (row && !row->IsPositive()) return row.get();
    return nullptr;
  };
  // The row is checked before each tap, so a building that already has a need is not stepped past.
  // Six steps are the limit, and the check after the loop reports a search without result.
  for (int next = 0; next < 6 && !needRow(); ++next) {
    ASSERT_TRUE(TapWhenUncovered(MainPerkingHUD::Instance->GetMailHUD()._nextBuildButton->gameObject()));
    Wait(600ms);
  }
  ASSERT_NE(needRow(), nullptr);
  ASSERT_TRUE(TapWhenUncovered([&needRow] { return PerkButton(needRow()); }));
  ASSERT_TRUE(Opened(SecondPerkingUI::Instance));
  AnswerCurator("tutorial_3_step_29_curator_value");
  AnswerCurator("tutorial_3_step_30_curator_value");
  ASSERT_TRUE(HintSays("tutorial_3_step_30_text_value"));
  ASSERT_TRUE(TapWhenUncovered(SecondPerkingUI::Instance->GetPerkingArea(true, true)));
  ASSERT_TRUE(Opened(PopUpCreateAllianceDialog::Instance));
  ASSERT_TRUE(HintSays("tutorial_3_step_31_text_value"));
  ASSERT_TRUE(TapWhenUncovered(PopUpCreateAllianceDialog::Instance->GetAllianceButton()->gameObject()));
  ASSERT_TRUE(HintSays("tutorial_3_step_32_text_value"));
  eng::GameObject* handle = UiDriver::Find(SecondPerkingUI::Instance->gameObject(), "Sheet/Handle");
  // Drag, unlike TapWhenUncovered, does not wait for the message to fade, so the handle is checked
  // first.
  ASSERT_TRUE(Uncovered(handle));
  ASSERT_TRUE(UiDriver::Drag(handle, {0, -700}, 8)) << "the sheet pulled down by its handle";
  ASSERT_TRUE(RunUntil([] { return !SecondPerkingUI::Instance; })) << "the need panel closes";

  // Two links: the counter counts the first one; he links a second building himself.
  const std::string links = eng::Localization::Get("tutorial_3_step_29_text_value");
  // The whole text is compared, ending in "1/2", so a counter still at 0 or already at 2 does not
  // pass.
  ASSERT_TRUE(RunUntil([&links] {
    return TutorPopUpGesture::Instance && TutorPopUpGesture::Instance->_messageTextArea->text() == links + "1/2";
  }, 15s)) << LinkedBuildings();
  // The building panel covers the map, and the long tap on the second building needs the map free.
  for (int tap = 0; tap < 4 && MainPerkingHUD::Instance; ++tap)
    ASSERT_TRUE(UiDriver::Click(UiDriver::Find(MainPerkingHUD::Instance->gameObject(), "Close")));
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds) {
    // Passes over buildings without a need and those whose first need is already linked, such as
    // the one linked above; the first that remains is enough.
    if (record.perksProduce.negative.empty() || record.perksProduce.negative[0].opponentBuildId.IsSet()) continue;
    LongPress(BuildPoint::GetBuildPointByBuildInstanceId(id));
    ASSERT_FALSE(HasFatalFailure());
    size_t row = 0;
    while (row < MainPerkingHUD::Instance->GetAllPerks().size() && MainPerkingHUD::Instance->GetAllPerks()[row]->IsPositive()) ++row;
    MakeAlliance(row);
    ASSERT_FALSE(HasFatalFailure());
    break;
  }
  // One window is closed a pass, the need panel before the building panel it lies on, until the
  // main HUD is among the open windows again. The wait after each tap keeps the next pass from
  // acting on a window that is still closing.
  for (int tap = 0; tap < 4 && !AbstractWindow::ContainsType<MainMainHUD>(); ++tap) {
    if (SecondPerkingUI::Instance) {
      TapAbove();
    } else if (MainPerkingHUD::Instance) {
      ASSERT_TRUE(UiDriver::Click(UiDriver::Find(MainPerkingHUD::Instance->gameObject(), "Close")));
    }
    Wait(800ms);
  }
  ASSERT_TRUE(RunUntil([] { return ServerStep(3) == 26; }, 15s)) << LinkedBuildings();

  // The demolition: a long tap on the building of the demolition type, two messages, its remove button, yes.
  std::string demolished;
  // The id is taken now, while the record exists, because it is used after the demolition to check
  // that the record has gone.
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds)
    if (record.typeId.Text() == ScriptedScenarioThree::kDemolishedType) demolished = id;
  ASSERT_FALSE(demolished.empty());
  LongPress(BuildPoint::GetBuildPointByBuildInstanceId(demolished));
  ASSERT_FALSE(HasFatalFailure());
  AnswerCurator("tutorial_3_step_31_curator_value");
  AnswerCurator("tutorial_3_step_32_curator_value");
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(TutorPopUpMask::Instance); })) << "the remove button is framed";
  ASSERT_TRUE(TapWhenUncovered(MainPerkingHUD::Instance->GetRemoveButton()->gameObject()));
  // The dialog is made by the tap on the remove button, so it is awaited before its yes button is
  // asked for.
  ASSERT_TRUE(RunUntil([] { return YesNoDialog::GetSomeInstance() != nullptr; }));
  ASSERT_TRUE(TapWhenUncovered(YesNoDialog::GetSomeInstance()->GetYesButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return ServerCompleted(3) && ServerStep(3) == 27; }, 30s)) << ServerStep(3);
  // Waited for separately: the scenario may be saved as completed before the building's record
  // leaves the client's list.
  EXPECT_TRUE(RunUntil([&demolished] { return BuildsController::OnlyMyBuilds.Find(demolished) == nullptr; }, 30s));
  ASSERT_TRUE(RunUntil([] { return MainTutorialRunner::Instance && MainTutorialRunner::Instance->IsDone; }, 15s));
  // An empty condition means that the scenario no longer limits what the HUD shows.
  EXPECT_FALSE(MainMainHUD::GetMainHudCondition().has_value());
  EXPECT_TRUE(SoftTutorialController::Instance && SoftTutorialController::Instance->IsPolling());
}

// All four scripted scenarios are completed beforehand, so the runner has nothing to play and must
// still reach its end, which is what starts the soft tutorial.
TEST_F(ScriptedTutorialE2E, APlayerWhoseFirstScenariosAreCompletedIsHandedToTheSoftTutorial) {
  Document guide = Document::array();
  for (int id = 0; id < 4; ++id) guide.push_back({{"Id", id}, {"Step", 100}, {"Completed", true}, {"LastSaveTime", 0}});
  const Document made = Server().Control("/_control/players", {{"login", LoginController::DeviceLogin()},
                                                               {"password", LoginController::DevicePassword()},
                                                               {"street", true},
                                                               {"guide", guide}});
  ASSERT_EQ(made.value("status", ""), "ok") << made.dump();
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return MainTutorialRunner::Instance && MainTutorialRunner::Instance->IsDone; }, 15s));
  EXPECT_TRUE(HudShown());
  EXPECT_FALSE(MainMainHUD::GetMainHudCondition().has_value());
  ASSERT_TRUE(SoftTutorialController::Instance);
  EXPECT_TRUE(SoftTutorialController::Instance->IsPolling()) << "the soft tutorial watches for its situations";
  EXPECT_FALSE(PopUpIntro::Instance);
  // The step made with the player is 100, while a set-up played again would save its own numbers,
  // ending at 4.
  EXPECT_EQ(ServerStep(0), 100) << "nothing of the done scenarios is saved again";
}

}  // namespace
