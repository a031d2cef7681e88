// Scenarios 0 and 1 of the scripted main tutorial: what each shows and saves from the step the player has
// stored on, and the sums of the camera lesson's drag and zoom.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/input/input.h"
#include "tests/tutorial_scripted/scripted_fixture.h"
#include "tutorial/pop_up_intro.h"
#include "tutorial/tutor_pop_up_mask.h"
#include "tutorial_scripted/script_steps.h"
#include "tutorial_scripted/scripted_scenario_one.h"
#include "tutorial_scripted/scripted_scenario_zero.h"
#include "world/city_axes.h"

namespace {

using eng::ui::UiDriver;

// The keys Named compares an answered message with, so that the expected lists below hold keys and
// not localized text.
const std::vector<std::string> kZeroKeys{"tutorial_0_step_1_curator_value", "tutorial_0_step_2_curator_value",
                                         "tutorial_0_step_3_curator_value", "tutorial_0_step_4_curator_value"};
const char* const kDialogs[] = {"ChangeNamePopUp", "ColorPickingDialog", "ProfilePicChangeDialog"};

class ScriptedScenariosTest : public test::ScriptedTutorialTest {
 protected:
  // Feeds the axis every frame until step is saved for scenario 1; false when it is not within 1000 frames.
  bool FeedUntilSaved(const char* axis, int step) {
    // The saved steps are looked at before the axis is fed, so feeding stops once the step is in.
    // An empty list has no last element and is ruled out first; >= also accepts a later step saved
    // in the same frame. An axis held at 1 adds 3 * 1/60 = 0.05 a frame to the movement.
    for (int frame = 0; frame < 1000; ++frame) {
      const std::vector<int> saved = SavedSteps(1);
      if (!saved.empty() && saved.back() >= step) return true;
      eng::Input::SetAxis(axis, 1);
      Frames(1);
    }
    return false;
  }
  // Plays scenario 0 as a player would, naming each curator message (by key) and dialog as it appears.
  static std::vector<std::string> PlayZero(const eng::TaskHandle& script) {
    std::vector<std::string> seen;
    // The bound ends the loop if the script hangs; the caller then finds it still running and
    // fails.
    for (int frame = 0; frame < 2000 && script.IsRunning(); ++frame) {
      if (PopUpIntro::Instance) {
        seen.push_back("intro");
        PopUpIntro::Instance->Hide();
      }
      // AnswerCurator both returns the message and dismisses it, so one call records it and lets
      // the script go on.
      if (TutorPopUpCurator::Instance) seen.push_back(Named(AnswerCurator(), kZeroKeys));
      for (const char* name : kDialogs) {
        AbstractWindow* dialog = nullptr;
        if (AbstractWindow::GetWindowByName(name, dialog)) {
          // The dialog stays up for 20 frames before it is noted and closed, which gives its
          // opening time to run.
          Frames(20);
          seen.push_back(name);
          dialog->Hide();
        }
      }
      Frames(1);
    }
    return seen;
  }
};

// From step 2 the script plays blocks 3 and 4, saves both and completes the scenario. At step 4 it
// shows and saves nothing in either case, but an uncompleted scenario still gets the new HUD
// condition and stays uncompleted, while a completed one leaves even the condition alone.
TEST_F(ScriptedScenariosTest, ScenarioZeroGoesOnByBlockFromTheSavedStep) {
  struct Case {
    int stored;
    bool completed;
    std::vector<std::string> seen;
    std::vector<int> saved;
    bool completedAfter;
    std::optional<std::string> condition;
  };
  const std::vector<Case> cases{
      {2, false,
       {"tutorial_0_step_3_curator_value", "ColorPickingDialog", "tutorial_0_step_4_curator_value", "ProfilePicChangeDialog"},
       {3, 4}, true, "Scenario_3_NoBuild"},
      {4, false, {}, {}, false, "Scenario_3_NoBuild"},
      {4, true, {}, {}, true, "Scenario_0"},  // the condition is left as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << (c.completed ? " completed" : ""));
    TearDown();
    SetUp();
    ASSERT_TRUE(ShowMainHud());
    // A known condition to start from, which shows whether the script replaced it.
    MainMainHUD::SetMainHudCondition("Scenario_0");
    Store(0, c.stored, c.completed);
    eng::TaskHandle script = Run(ScriptedScenarioZero::Run());
    EXPECT_EQ(PlayZero(script), c.seen);
    EXPECT_FALSE(script.IsRunning());
    EXPECT_EQ(SavedSteps(0), c.saved);
    EXPECT_EQ(MainTutorialController::GetScenarioCompleted(0), c.completedAfter);
    EXPECT_EQ(MainMainHUD::GetMainHudCondition(), c.condition);
    EXPECT_FALSE(PopUpIntro::Instance);
    EXPECT_FALSE(TutorPopUpCurator::Instance);
  }
}

// Starting at stored step 8 skips the block that shows the drag hint, yet the script still waits
// for the drag itself. From there the order is fixed: drag (9), step 10, zoom (11), two curator
// messages, the Home button (14).
TEST_F(ScriptedScenariosTest, ScenarioOneFromStepEightDragsZoomsWithTheWheelAloneAndGoesHome) {
  ASSERT_TRUE(ShowMainHud());
  Store(1, 8, false);
  eng::TaskHandle script = Run(ScriptedScenarioOne::Run());
  Frames(5);
  EXPECT_FALSE(TutorPopUpGesture::Instance) << "the drag hint belongs to block 8";
  EXPECT_EQ(MainMainHUD::GetMainHudCondition(), "Scenario_3_NoBuild");
  // 200 frames without input show that time alone does not end the drag.
  Frames(200);
  EXPECT_TRUE(SavedSteps(1).empty()) << "no drag, no end";
  EXPECT_TRUE(FeedUntilSaved(CityAxes::kTouchX, 9));
  Frames(30);
  EXPECT_EQ(SavedSteps(1), (std::vector<int>{9, 10})) << "block 10 finds no hint to hide";
  ASSERT_TRUE(TutorPopUpGesture::Instance);
  EXPECT_EQ(GestureText(), eng::Localization::Get("tutorial_1_step_9_text_value") + "\n\n" +
                               eng::Localization::Get("tutorial_1_step_9b_text_value"));
  Frames(30);
  // No touch axis is fed in this phase, so the zoom must be reached from the wheel's movement.
  EXPECT_TRUE(FeedUntilSaved(CityAxes::kScrollWheel, 11)) << "the wheel alone zooms";
  EXPECT_EQ(Named(AnswerCurator(), {"tutorial_1_step_9_curator_value"}), "tutorial_1_step_9_curator_value");
  EXPECT_EQ(Named(AnswerCurator(), {"tutorial_1_step_9c_curator_value"}), "tutorial_1_step_9c_curator_value");
  Frames(30);
  // Step 12 is saved twice, so the list is compared whole, repeats included.
  EXPECT_EQ(SavedSteps(1), (std::vector<int>{9, 10, 11, 12, 12, 13}));
  ASSERT_TRUE(TutorPopUpGesture::Instance);
  EXPECT_EQ(GestureText(), eng::Localization::Get("tutorial_1_step_9c_text_value"));
  EXPECT_TRUE(TutorPopUpMask::Instance) << "the Home button is framed";
  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetHomeButton()->gameObject()));
  Frames(30);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_EQ(SavedSteps(1).back(), 14);
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(1));
  EXPECT_EQ(PopUpLayerController::CurrentPopUpsCount(), 0);
}

// With step 14 stored, the blocks that depend on the step are passed over, and with them the saves
// that would complete the scenario. The HUD condition is set all the same, so it is not tied to a
// step.
TEST_F(ScriptedScenariosTest, ScenarioOneAtStepFourteenNotCompletedRunsOnlyItsUngatedSteps) {
  ASSERT_TRUE(ShowMainHud());
  Store(1, 14, false);
  eng::TaskHandle script = Run(ScriptedScenarioOne::Run());
  Frames(10);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_TRUE(SavedSteps(1).empty());
  EXPECT_FALSE(MainTutorialController::GetScenarioCompleted(1));
  EXPECT_EQ(MainMainHUD::GetMainHudCondition(), "Scenario_3_NoBuild");
  EXPECT_EQ(PopUpLayerController::CurrentPopUpsCount(), 0);
}

// The sum is 3 * (|a| + |b|) * dt. Opposite axes add up and do not cancel out: 1 and -1 over one
// second give 6, and -2 alone over half a second gives 3.
TEST(ScriptStepsMovement, EachFrameAddsThreeTimesBothAxesAbsoluteOverTheFrameTime) {
  struct Case {
    float a, b, dt, sum;
  };
  const std::vector<Case> cases{
      {1, 0, 0.5f, 1.5f}, {-1, 0, 0.5f, 1.5f}, {0, -2, 0.5f, 3}, {1, -1, 1, 6}, {0, 0, 1, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ScriptSteps::Movement(c.a, c.b, c.dt), c.sum);
}

}  // namespace
