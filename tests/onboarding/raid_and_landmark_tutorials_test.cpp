// The raid, mafia and bank tutorials: their start gates (the feature's level, a level-up or a window shown
// just before, the bare city view, the marker), the hand and the camera on the marker, and how a run ends on
// the feature screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/transform.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "screens/bank_dialog.h"
#include "screens/bank_main_hud.h"
#include "screens/raid_attacker_main_hud.h"
#include "screens/raid_victim_main_hud.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tutorial/hand_points.h"
#include "tutorial/landmark_tutorial.h"
#include "tutorial/racket_tutorial.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "world/advanched_marker.h"
#include "world/cam_mover.h"

namespace {

using test::ScriptedTransport;
using eng::ui::UiDriver;
using Kind = BuildingMarker::ActualType;

// Plays the raid, mafia and bank tutorials against a scripted server in a city that has settled.
// The gate tests put the level, windows, markers and stored steps in place and ask CanStart
// directly, without running the unit. The run tests let Start bring a unit up through its machine,
// then answer its messages, open screens in the player's place and check the hand, the camera and
// the steps sent to the server. Markers have to exist before Start, since a unit does not start
// without one.
class RaidAndLandmarkTutorialsTest : public test::OnboardingTest {
 protected:
  // The level is 12, above every gate tested here, so a test that sets no level is never refused
  // for it.
  void SetUp() override {
    OnboardingTest::SetUp();
    _server.Answer("/user/edit", ScriptedTransport::Ok(R"({"_id":"u1","token":"secret-token","balance":5000,"level":12})"));
    StoreCompletedUpTo(3, -1);
    SetLevel(12);
    MakeHand();
    auto* rig = eng::GameObject::Create("Rig")->AddComponent<CamMover>();
    // The pivot is the point the camera is led by: Origin reads it back, and the bank test moves
    // it away.
    rig->_originPoint = eng::GameObject::Create("Pivot")->transform();
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    Frames(60 * 6);  // past the level change and the HUD's show
  }
  // Changes the level in a copy of the current response and hands it over by the call that raises
  // changes, so the game sees a level change and not just a new number.
  static void SetLevel(int level) {
    LoginController::Response changed = LoginController::LoginResponse;
    changed.data.level = level;
    changed.timestamp = 1000;
    LoginController::SetLoginResponseRaisingChanges(changed);
  }
  // The object is moved before the component is added, so the marker is at its final place from
  // its first moment.
  template <class T>
  static T* MakeLandmark(const char* name, eng::Vector3 at) {
    auto* object = eng::GameObject::Create(name);
    object->transform()->SetPosition(at);
    return object->AddComponent<T>();
  }
  static BuildingMarker* MakeRaidMarker(Kind kind, eng::Vector3 at) {
    auto* object = eng::GameObject::Create("Raid");
    object->transform()->SetPosition(at);
    auto* marker = object->AddComponent<BuildingMarker>();
    // Sets the kind directly, with no building or server record behind the marker.
    marker->SetActualType(kind);
    return marker;
  }
  // Gives the machine up to five frames to start the unit and returns it either way, so the caller
  // checks IsRunNow itself.
  template <class T>
  T* Start() {
    auto* unit = AddUnit<T>(MakeMachine(), "Unit");
    FinishStartUp();
    for (int frame = 0; frame < 5 && !unit->IsRunNow(); ++frame) Frames(1);
    return unit;
  }
  static bool Curator(const char* key) { return AnswerCurator(key, 120, 40); }
  // Answers a message of the landmark tutorials, which speak through the BankDialog and not the
  // curator's box. It waits up to 120 frames for the dialog, lets it settle, compares the
  // localized text and clicks OK through the UI. A missing dialog, another text or a failed click
  // gives false, so callers wrap it in ASSERT_TRUE.
  static bool Character(const char* key) {
    for (int frame = 0; frame < 120 && !BankDialog::Instance; ++frame) Frames(1);
    if (!BankDialog::Instance) return false;
    Frames(40);
    if (BankDialog::Instance->_message->text() != eng::Localization::Get(key)) return false;
    if (!UiDriver::Click(BankDialog::Instance->GetOkButton()->gameObject())) return false;
    Frames(40);
    return true;
  }
  static eng::Vector3 Origin() { return CamMover::Instance->GetOrigin()->position(); }
};

// The rows differ from the calm one by a condition or two. The bank may start at level 10, where
// the mafia may not, but it wants a longer calm after a window: 2.5 s is enough for the mafia and
// not for the bank.
TEST_F(RaidAndLandmarkTutorialsTest, TheLandmarkTutorialsStartFromTheCalmCityViewAtTheirLevel) {
  struct Case {
    const char* name;
    int level;
    // The change is made after the wait for windows, so it is the newest event when CanStart is
    // asked.
    bool levelJustChanged;
    float sinceWindowChange;  // seconds since the last window was shown or hidden
    bool otherWindow, marker, completed;
    bool mafia, bank;
  };
  const std::vector<Case> cases{
      {"level 11, calm", 11, false, 4, false, true, false, true, true},
      {"level 10", 10, false, 4, false, true, false, false, true},
      {"level 8", 8, false, 4, false, true, false, false, false},
      {"a level-up 2 s ago", 11, true, 4, false, true, false, false, false},
      {"a window 2.5 s ago", 11, false, 2.5f, false, true, false, true, false},
      {"a window 1 s ago", 11, false, 1, false, true, false, false, false},
      {"the building store open", 11, false, 4, true, true, false, false, false},
      {"no landmark", 11, false, 4, false, false, false, false, false},
      {"completed", 11, false, 4, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new world. The framework calls SetUp before the test and TearDown after it,
    // so this order keeps the calls paired.
    TearDown();
    SetUp();
    // Scenario 15 is the bank's and 16 the mafia's. Scenario 3 stays completed in the list, so
    // only their own completion can refuse the start.
    if (c.completed) StoreSteps({{3, 100, true, 0}, {15, 1, true, 0}, {16, 1, true, 0}});
    if (c.marker) {
      MakeLandmark<MafiaMarker>("Mafia", {100, 0, 0});
      MakeLandmark<BankMarker>("Bank", {200, 0, 0});
    }
    SetLevel(c.level);
    // Going from level 12 to the row's level is itself a change, so 240 frames, or 4 s, are let
    // pass before the calm begins.
    if (!c.levelJustChanged) Frames(60 * 4);
    if (c.otherWindow) PopUpLayerController::ShowWindow(TutorPopUpCurator::kWindowName);
    // Showing and hiding a hint makes a window change at a known moment; the wait is then counted
    // at 60 frames a second, so 2.5 s is 150 frames.
    PopUpLayerController::ShowWindow("TutorPopUpGesture");
    Frames(1);
    AbstractWindow::HideByType<TutorPopUpGesture>();
    Frames(static_cast<int>(c.sinceWindowChange * 60));
    if (c.levelJustChanged) {
      // Up and back down, 11 to 12 to 11, so the level gate is still met and only the recent
      // change can refuse. The last window is by then 4 + 2 = 6 s old.
      SetLevel(c.level + 1);
      SetLevel(c.level);
      Frames(60 * 2);
    }
    auto* machine = MakeMachine();
    EXPECT_EQ(AddUnit<MafiaTutorial>(machine, "MafiaTutorial")->CanStart(), c.mafia);
    EXPECT_EQ(AddUnit<BankTutorial>(machine, "BankTutorial")->CanStart(), c.bank);
  }
}

// The run goes from the first message to the hand on the landmark, then to the bank's screen and
// the second message. The step is saved only at the end.
TEST_F(RaidAndLandmarkTutorialsTest, TheBankTutorialLeadsToTheBankAndKeepsTheCameraOnItUntilItsMessagesAreRead) {
  MakeLandmark<BankMarker>("Bank", {200, 0, 70});
  auto* bank = Start<BankTutorial>();
  ASSERT_TRUE(bank->IsRunNow());
  EXPECT_EQ(Origin(), (eng::Vector3{200, 0, 70}));
  ASSERT_TRUE(Character("tutorial_15_1_curator_value"));
  Frames(1);
  ASSERT_TRUE(HandAt()) << "on the bank";
  EXPECT_EQ(*HandAt(), (eng::Vector3{200, 0, 70}));
  // The feature's own screen does not end the run, unlike the window in the next test.
  MainLayerController::ShowWindow("BankMainHUD");
  // Pulls the camera away, as a drag would, to show that the run brings it back while its message
  // is unread.
  CamMover::Instance->GetOrigin()->SetPosition({0, 0, 0});
  Frames(7);
  EXPECT_EQ(Origin(), (eng::Vector3{200, 0, 70})) << "back on the landmark within 0.1 s";
  ASSERT_TRUE(Character("tutorial_15_2_curator_value"));
  Frames(10);
  EXPECT_EQ(SavedSteps(15), std::vector<int>{1});
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(15));
  EXPECT_FALSE(bank->IsRunNow());
}

TEST_F(RaidAndLandmarkTutorialsTest, AnyOtherWindowEndsALandmarkRun) {
  MakeLandmark<MafiaMarker>("Mafia", {100, 0, 0});
  auto* mafia = Start<MafiaTutorial>();
  ASSERT_TRUE(mafia->IsRunNow());
  MainLayerController::ShowWindow(MainBuildingHUD::kWindowName);
  Frames(20);
  EXPECT_FALSE(mafia->IsRunNow());
  // With no step saved, an interrupted run is not recorded as done.
  EXPECT_TRUE(SavedSteps(16).empty());
}

// 5.5 s is 330 frames, just past the limit, and 4 s is 240, short of it. Attack and defend markers
// both count, while a marker of another kind does not.
TEST_F(RaidAndLandmarkTutorialsTest, TheRaidTutorialStartsOnARaidMarkerFiveSecondsAfterTheLastWindowChange) {
  struct Case {
    const char* name;
    int level;
    float sinceWindowChange;
    Kind kind;
    bool starts;
  };
  const std::vector<Case> cases{
      {"a raid to make", 6, 5.5f, Kind::RaidAttack, true},
      {"a raid to repel", 6, 5.5f, Kind::RaidDefend, true},
      {"below the raid level", 5, 5.5f, Kind::RaidAttack, false},
      {"a window 4 s ago", 6, 4, Kind::RaidAttack, false},
      {"no raid marker", 6, 5.5f, Kind::FullProducts, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SetLevel(c.level);
    MakeRaidMarker(c.kind, {50, 0, 0});
    PopUpLayerController::ShowWindow("TutorPopUpGesture");
    Frames(1);
    AbstractWindow::HideByType<TutorPopUpGesture>();
    Frames(static_cast<int>(c.sinceWindowChange * 60));
    EXPECT_EQ(AddUnit<RacketTutorial>(MakeMachine(), "RacketTutorial")->CanStart(), c.starts);
  }
}

// The order of the messages is 1, 2, 4, 5, 3: numbers 4 and 5 explain the button that cannot be
// pressed, and 3 closes the run here as it does on the victim's screen.
TEST_F(RaidAndLandmarkTutorialsTest, OverAnAttackButtonNotReadyTheRaidTutorialExplainsWhyAndCompletes) {
  BuildingMarker* marker = MakeRaidMarker(Kind::RaidAttack, {50, 0, 20});
  auto* raid = Start<RacketTutorial>();
  ASSERT_TRUE(raid->IsRunNow());
  ASSERT_TRUE(Curator("tutorial_12_1_curator_value"));
  ASSERT_TRUE(HandAt());
  // Over the city the hand and the camera both take the marker's world position.
  EXPECT_EQ(*HandAt(), marker->transform()->position());
  EXPECT_EQ(Origin(), marker->transform()->position());
  MainLayerController::ShowWindow(RaidAttackerMainHUD::kWindowName);
  ASSERT_TRUE(Curator("tutorial_12_2_curator_value"));
  ASSERT_NE(RaidAttackerMainHUD::Instance, nullptr);
  // Switched off after the second message is answered and before the next is awaited, as the
  // tutorial's way on depends on the button's state.
  RaidAttackerMainHUD::Instance->GetAttackButton()->SetInteractable(false);
  ASSERT_TRUE(Curator("tutorial_12_4_curator_value"));
  ASSERT_TRUE(Curator("tutorial_12_5_curator_value"));
  ASSERT_TRUE(Curator("tutorial_12_3_curator_value"));
  Frames(10);
  EXPECT_EQ(SavedSteps(12), (std::vector<int>{1, 2}));
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(12));
  EXPECT_TRUE(RaidAttackerMainHUD::Instance) << "still on the attacker screen";
}

// Here the run waits for a press, where the attacker's screen with its button off lets it finish
// by messages alone.
TEST_F(RaidAndLandmarkTutorialsTest, OnTheVictimScreenTheRaidTutorialPointsAtTheRepelButtonUntilItIsPressed) {
  MakeRaidMarker(Kind::RaidDefend, {50, 0, 20});
  auto* raid = Start<RacketTutorial>();
  ASSERT_TRUE(Curator("tutorial_12_1_curator_value"));
  MainLayerController::ShowWindow(RaidVictimMainHUD::kWindowName);
  ASSERT_TRUE(Curator("tutorial_12_2_curator_value"));
  Frames(30);
  ASSERT_TRUE(Curator("tutorial_12_6_curator_value"));
  eng::ui::Button* repel = RaidVictimMainHUD::Instance->GetRepulseButton();
  Frames(1);
  ASSERT_TRUE(HandAt());
  // The target is now a UI button, so the hand is compared with a screen point and not with a
  // world position.
  EXPECT_EQ(*HandAt(), ScreenCenterOf(repel->gameObject()));
  // Nothing is saved while the button waits; both steps are there once it has been pressed and the
  // last message answered.
  EXPECT_TRUE(SavedSteps(12).empty());
  repel->onClick.Invoke();
  ASSERT_TRUE(Curator("tutorial_12_3_curator_value"));
  Frames(10);
  EXPECT_EQ(SavedSteps(12), (std::vector<int>{1, 2}));
  EXPECT_FALSE(raid->IsRunNow());
}

}  // namespace
