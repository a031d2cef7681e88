// Scenario 1 in both its forms: the camera lesson ends each hint by summed real input and goes on from the
// stored step; the go-home lesson counts only a press after its message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/main_layer_controller.h"
#include "core/util/permissions.h"
#include "engine/input/input.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tutorial/hand_points.h"
#include "tutorial/scenario_cam_movement.h"
#include "tutorial/scenario_go_home.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutor_pop_up_gesture.h"
#include "world/city_axes.h"

namespace {

using test::ScriptedTransport;
using eng::ui::UiDriver;

// The exactness matters where a sum lands right on the goal: 64 frames of 3/64 make exactly 3,
// which does not yet exceed it, so the 65th frame decides. With rounding, the count could be one
// off.
constexpr double kFrame = 1.0 / 64;  // 3 x frame time is exact in binary

// Both forms of the scenario start through the same Start(), which takes the class as its
// parameter. Input is fed through named axes, and progress is read from the hint on screen and
// from the saved steps.
class ScenarioOneTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    // Input is installed anew for each case, before a scenario or a test touches the axes.
    eng::Input::Install();
    _server.Answer("/user/edit", ScriptedTransport::Ok(R"({"_id":"u1","token":"secret-token"})"));
  }
  template <class T>
  T* Start(const char* name) {
    TutorialMachine* machine = MakeMachine();
    T* scenario = AddUnit<T>(machine, name);
    FinishStartUp();
    for (int frame = 0; frame < 5 && !scenario->IsRunNow(); ++frame) Frames(1);
    return scenario;
  }
  static std::string MoveHint() { return eng::Localization::Get("tutorial_1_step_8_text_value"); }
  // The zoom hint joins two texts with a blank line between them, so a comparison with either text
  // alone would fail.
  static std::string ZoomHint() {
    return eng::Localization::Get("tutorial_1_step_9_text_value") + "\n\n" + eng::Localization::Get("tutorial_1_step_9b_text_value");
  }
  // Waits until the gesture hint has finished showing (no input meanwhile), then feeds the axes every frame
  // until the hint goes; the number of frames fed, or -1 when it stays.
  static int FramesUntilTheHintGoes(const std::vector<std::pair<const char*, float>>& axes) {
    for (int frame = 0; frame < 60 && !TutorPopUpGesture::Instance; ++frame) Frames(1, kFrame);
    if (!TutorPopUpGesture::Instance) return -1;
    Frames(60, kFrame);
    // The count includes the frame in which the hint goes. The cap is far beyond the goals: 1000
    // frames at 3/64 sum to about 47, so a hint still there did not count that input at all.
    for (int fed = 1; fed <= 1000; ++fed) {
      for (auto [axis, value] : axes) eng::Input::SetAxis(axis, value);
      Frames(1, kFrame);
      if (!TutorPopUpGesture::Instance) return fed;
    }
    return -1;
  }
};

TEST_F(ScenarioOneTest, TheCameraLessonSumsEachFramesInputUntilItsGoal) {
  struct Case {
    const char* name;
    int stored;  // the step the player left at
    std::vector<std::pair<const char*, float>> input;
    int frames;  // input frames until the hint goes: the first whose sum exceeds the goal
  };
  // At 1/64 s a value of 1 adds 3/64: past 5 after 107 frames, past 3 after 65.
  const std::vector<Case> cases{
      {"drag along x", 0, {{CityAxes::kTouchX, 1}}, 107},
      {"drag along -y", 0, {{CityAxes::kTouchY, -1}}, 107},
      {"drag along both axes", 0, {{CityAxes::kTouchX, 1}, {CityAxes::kTouchY, -1}}, 54},
      {"pinch", 1, {{CityAxes::kPinch, -1}}, 65},
      {"wheel alone", 1, {{CityAxes::kScrollWheel, 1}}, 65},
      {"wheel and pinch", 1, {{CityAxes::kScrollWheel, 1}, {CityAxes::kPinch, 1}}, 33},
      {"a drag does not zoom", 1, {{CityAxes::kTouchX, 1}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Scenario 0 is completed and the second argument is the step stored for this one: 0 brings up
    // the drag hint, 1 goes straight to the zoom hint.
    StoreCompletedUpTo(0, c.stored);
    auto* scenario = Start<ScenarioCamMovement>("ScenarioCamMovement");
    ASSERT_TRUE(scenario->IsRunNow());
    EXPECT_EQ(FramesUntilTheHintGoes(c.input), c.frames);
  }
}

TEST_F(ScenarioOneTest, TheCameraLessonGoesOnFromTheStoredStep) {
  struct Case {
    int stored;  // -1: no record
    std::vector<std::string> hints;
    std::vector<int> saved;
  };
  // A stored step of 0 behaves like no record at all, while 1 skips the first hint and its save.
  const std::vector<Case> cases{{-1, {MoveHint(), ZoomHint()}, {1, 2}}, {0, {MoveHint(), ZoomHint()}, {1, 2}}, {1, {ZoomHint()}, {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TearDown();
    SetUp();
    StoreCompletedUpTo(0, c.stored);
    auto* scenario = Start<ScenarioCamMovement>("ScenarioCamMovement");
    ASSERT_TRUE(scenario->IsRunNow());
    EXPECT_EQ(MainMainHUD::GetMainHudCondition(), "Scenario_0");
    std::vector<std::string> hints;
    for (int frame = 0; frame < 2000 && scenario->IsRunNow(); ++frame) {
      // A hint stays up for many frames, so its text is noted just when it differs from the last
      // one.
      if (TutorPopUpGesture::Instance && (hints.empty() || hints.back() != TutorPopUpGesture::Instance->_messageTextArea->text()))
        hints.push_back(TutorPopUpGesture::Instance->_messageTextArea->text());
      // Both axes are fed in each frame, whichever hint is showing, so each finds the input it
      // waits for without the test having to know which one is up.
      eng::Input::SetAxis(CityAxes::kTouchX, 1);
      eng::Input::SetAxis(CityAxes::kScrollWheel, 1);
      Frames(1, kFrame);
    }
    EXPECT_FALSE(scenario->IsRunNow());
    EXPECT_EQ(hints, c.hints);
    EXPECT_EQ(SavedSteps(1), c.saved);
    EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(1));
  }
}

TEST_F(ScenarioOneTest, NeitherFormStartsBeforeScenarioZeroIsCompletedNorAfterItsOwnEnd) {
  struct Case {
    std::vector<MainTutorialController::TutorScenario> stored;
    bool starts;
  };
  // The gate needs scenario 0 completed, not merely begun at step 4, and closes again once
  // scenario 1 has its own completed record.
  const std::vector<Case> cases{
      {{}, false}, {{{0, 4, false, 0}}, false}, {{{0, 5, true, 0}}, true}, {{{0, 5, true, 0}, {1, 2, true, 0}}, false}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    StoreSteps(c.stored);
    // Plain objects without a machine are enough, as the expected answers differ just by the
    // stored list.
    ScenarioCamMovement camera;
    ScenarioGoHome home;
    EXPECT_EQ(camera.CanStart(), c.starts);
    EXPECT_EQ(home.CanStart(), c.starts);
  }
}

// The lesson points at the home button, so the main HUD has to be open and given time to come up
// before the scenario starts. The hand is made first, for HandAt() to find.
class ScenarioGoHomeTest : public ScenarioOneTest {
 protected:
  void SetUp() override {
    ScenarioOneTest::SetUp();
    MakeHand();
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    Frames(30);
    ASSERT_TRUE(MainMainHUD::Instance);
  }
  static eng::GameObject* Home() { return MainMainHUD::Instance->GetHomeButton()->gameObject(); }
};

TEST_F(ScenarioGoHomeTest, OnlyAPressAfterTheMessageCompletesTheLesson) {
  // A stored step of 1 gives no head start here: the message comes again and step 1 is saved a
  // second time, so both cases expect the saves 1 and 2.
  for (int stored : {-1, 1}) {  // a restarted lesson begins again with its message
    SCOPED_TRACE(stored);
    TearDown();
    SetUp();
    StoreCompletedUpTo(0, stored);
    auto* scenario = Start<ScenarioGoHome>("ScenarioGoHome");
    ASSERT_TRUE(scenario->IsRunNow());
    EXPECT_FALSE(Permissions::HavePermission(PermissionType::PremiumShop));
    ASSERT_TRUE(TutorPopUpCurator::Instance);
    Frames(30);
    EXPECT_EQ(TutorPopUpCurator::Instance->_messageTextArea->text(), eng::Localization::Get("tutorial_1_step_9c_curator_value"));
    // The event is invoked directly on the button, so the press arrives although the message is
    // still up.
    MainMainHUD::Instance->GetHomeButton()->onClick.Invoke();  // too early
    EXPECT_FALSE(HandAt());
    ASSERT_TRUE(UiDriver::Click(TutorPopUpCurator::Instance->GetOkButton()->gameObject()));
    Frames(40);
    EXPECT_EQ(SavedSteps(1), std::vector<int>{1});
    EXPECT_EQ(MainMainHUD::GetMainHudCondition(), "Scenario_1");
    ASSERT_TRUE(HandAt()) << "the early press did not count";
    // The hand has to lie on the centre of the button the player is meant to press, not just be
    // visible.
    EXPECT_EQ(*HandAt(), ScreenCenterOf(Home()));
    ASSERT_TRUE(UiDriver::Click(Home()));
    Frames(10);
    EXPECT_FALSE(scenario->IsRunNow());
    // Step 1 was saved with the answer to the message; the press adds step 2, which completes the
    // scenario.
    EXPECT_EQ(SavedSteps(1), (std::vector<int>{1, 2}));
    EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(1));
    EXPECT_EQ(MainMainHUD::GetMainHudCondition(), "Scenario_1") << "kept until the next unit starts";
  }
}

TEST_F(ScenarioGoHomeTest, LeavingTheHudDuringTheHandEndsTheLessonByFailure) {
  StoreCompletedUpTo(0, -1);
  auto* scenario = Start<ScenarioGoHome>("ScenarioGoHome");
  Frames(30);
  ASSERT_TRUE(TutorPopUpCurator::Instance);
  ASSERT_TRUE(UiDriver::Click(TutorPopUpCurator::Instance->GetOkButton()->gameObject()));
  Frames(40);
  ASSERT_TRUE(HandAt());
  // Opening another main window takes the button away while the hand is still waiting for it, so
  // the lesson cannot be finished.
  MainLayerController::ShowWindow(MainBuildingHUD::kWindowName);
  Frames(40);
  EXPECT_FALSE(scenario->IsRunNow());
  // Answering the message did not complete the scenario, so it can be offered again.
  EXPECT_FALSE(MainTutorialController::GetScenarioCompleted(1));
  EXPECT_TRUE(Permissions::HavePermission(PermissionType::PremiumShop));
  // A failure clears the HUD condition at once, unlike the success above, which leaves it in
  // place.
  EXPECT_FALSE(MainMainHUD::GetMainHudCondition().has_value());
}

}  // namespace
