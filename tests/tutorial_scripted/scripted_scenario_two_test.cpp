// Scenario 2's countdown: its start from the construction time and progress, its clock, and the cancel of the
// construction by the script or the player.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "hud/main_perking_hud.h"
#include "tests/onboarding/own_buildings.h"
#include "tests/tutorial_scripted/scripted_fixture.h"
#include "tutorial/tutor_pop_up_mask.h"
#include "tutorial_scripted/construction_countdown.h"
#include "tutorial_scripted/scripted_scenario_two.h"

namespace {

using eng::ui::UiDriver;
using test::ScriptedTransport;

// The start is half of the building time that progress leaves over: 600 s at 25 % leaves 450 s, so
// the countdown starts at 225. At 100 % nothing is left and it starts at 0.
TEST(ConstructionCountdown, HalfOfTheTimeLeftShownAsTruncatedMinutesAndRoundedSeconds) {
  struct StartCase {
    int64_t time;
    int progress;
    float start;
  };
  for (const StartCase& c : std::vector<StartCase>{{120, 50, 30}, {120, 0, 60}, {120, 100, 0}, {600, 25, 225}})
    EXPECT_FLOAT_EQ(ConstructionCountdown::Start(c.time, c.progress), c.start) << c.time << " " << c.progress;
  struct ClockCase {
    float seconds;
    const char* shown;
  };
  // Minutes are cut from the unrounded seconds and only the remainder is rounded, so 59.6 gives
  // minute 0 and second 60, shown as "00:60" and not carried over to "01:00". 119.4 gives 1 minute
  // and 59.4, rounded to 59.
  for (const ClockCase& c : std::vector<ClockCase>{{59.6f, "00:60"}, {30, "00:30"}, {61.2f, "01:01"}, {119.4f, "01:59"}, {0, "00:00"}})
    EXPECT_EQ(ConstructionCountdown::Clock(c.seconds), c.shown) << c.seconds;
}

class ScriptedScenarioTwoTest : public test::ScriptedTutorialTest {
 protected:
  void SetUp() override {
    ScriptedTutorialTest::SetUp();
    // The cancel is answered with success, and the tests count the requests sent to this path.
    _server.Answer("/build/b1/cancel", ScriptedTransport::Ok());
    BuildsCatalogController::BuildType hut;
    hut._id = "hut";
    hut.name = "hut";  // the model "Builds/hut"
    hut.buildingTime = 120;
    BuildsCatalogController::AllBuilds.Store("hut", hut);
    _builds.emplace();
  }
  void TearDown() override {
    // The selection points at a BuildPoint placed through _builds, so it is cleared before _builds
    // is destroyed.
    BuildPoint::SelectedBuildedBuild = {};
    _builds.reset();
    BuildsCatalogController::AllBuilds.Clear();
    ScriptedTutorialTest::TearDown();
  }
  // The player's building "b1" with a construction timer at progress, finishing that many seconds of server
  // time from now (none: no timer), and the script from block 10.
  eng::TaskHandle StartCountdown(std::optional<int> progress, int64_t finishIn = 600) {
    _point = _builds->Place("b1", 1, {});
    // The record is copied, given its timer and handed back through UpdateBuild; changing the copy
    // alone would leave the stored building as it was.
    BuildsController::Build record = *BuildsController::AllBuilds.Find("b1");
    const int64_t now = LoginController::GetServerEstimatedTime();
    // Progress and finish time are set independently, so a case can stand at 100 % with its finish
    // time still ahead or already past.
    if (progress) record.building = BuildsController::Build::Building{120, now - 60, now + finishIn, *progress};
    BuildsController::UpdateBuild(record);
    EXPECT_TRUE(ShowMainHud());
    // Scenario 2 is stored at step 8 and not completed, which makes the script go on with block
    // 10.
    Store(2, 8, false);
    // Taken before the script runs, because a countdown that starts at zero can send its cancel
    // within the first frames.
    _cancelsBefore = _server.RequestsTo("/build/b1/cancel").size();
    eng::TaskHandle script = Run(ScriptedScenarioTwo::Run());
    EXPECT_EQ(Named(AnswerCurator(), {"tutorial_2_step_9_curator_value"}), "tutorial_2_step_9_curator_value");
    // Until the hint's show has finished and the countdown writes its clock.
    for (int frame = 0; frame < 120 && GestureText().find('\n') == std::string::npos; ++frame) Frames(1);
    return script;
  }
  size_t Cancels() const { return _server.RequestsTo("/build/b1/cancel").size() - _cancelsBefore; }
  // Until the gesture hint shows the text; false when it does not within two seconds.
  static bool HintSays(const std::string& text) {
    for (int frame = 0; frame < 120 && GestureText() != text; ++frame) Frames(1);
    return GestureText() == text;
  }
  // The expected hint: the first text, a line break, the clock, then the second text directly
  // behind it. That line break is what StartCountdown waits for, as the plain hint has none before
  // the clock is written.
  static std::string Countdown(const std::string& clock) {
    return eng::Localization::Get("tutorial_2_step_10_text_value") + "\n" + clock +
           eng::Localization::Get("tutorial_2_step_10b_text_value");
  }

  std::optional<test::OwnBuildings> _builds;
  BuildPoint* _point = nullptr;
  size_t _cancelsBefore = 0;  // of earlier cases
};

// Whether a cancel goes out depends on the finish time, not on progress: both cases at 100 % start
// the countdown at zero, yet only the one whose finish time lies 5 s ahead sends it. In all four
// cases the script still saves step 10 and completes the scenario.
TEST_F(ScriptedScenarioTwoTest, TheScriptCancelsOnlyAConstructionWhenTheCountdownEnds) {
  struct Case {
    const char* name;
    std::optional<int> progress;
    int64_t finishIn;  // seconds of server time
    int framesToZero;  // at 60 frames a second
    size_t cancels;
  };
  const std::vector<Case> cases{
      {"half built", 50, 60, 30 * 60, 1},
      {"at 100 % before its finish time", 100, 5, 1, 1},
      {"at 100 % past its finish time", 100, -5, 1, 0},
      {"without a construction timer", std::nullopt, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture has already been set up once by the framework, so each case first takes down
    // what stands and builds it anew; the last case is taken down by the framework.
    TearDown();
    SetUp();
    eng::TaskHandle script = StartCountdown(c.progress, c.finishIn);
    ASSERT_TRUE(TutorPopUpGesture::Instance);
    // Only the half-built case has a clock to watch: 120 s at 50 % gives 30 s, or 1800 frames. The
    // others start at zero.
    if (c.framesToZero > 1) {
      EXPECT_EQ(GestureText(), Countdown("00:30"));
      // 1740 frames leave about one second on the clock, so a cancel seen here would be early. The
      // 62 frames that follow pass zero with two to spare.
      Frames(c.framesToZero - 60);
      EXPECT_EQ(Cancels(), 0u);
      EXPECT_TRUE(script.IsRunning());
    }
    Frames(c.framesToZero > 1 ? 62 : 2);
    EXPECT_EQ(Cancels(), c.cancels);
    for (int frame = 0; frame < 60 && script.IsRunning(); ++frame) Frames(1);
    EXPECT_FALSE(script.IsRunning()) << "once the save is answered";
    EXPECT_EQ(SavedSteps(2), std::vector<int>{10});
    EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(2));
    EXPECT_FALSE(TutorPopUpGesture::Instance);
  }
}

TEST_F(ScriptedScenarioTwoTest, ThePlayersOwnCancelIsNotFollowedByTheScriptsWhenTheCountdownEndsFirst) {
  // 20 % of 120 s is 24 s, and half of that is the 12 s.
  eng::TaskHandle script = StartCountdown(80);  // 12 s to go
  // The selection is made before the window is shown, so that the panel opens for this building.
  BuildPoint::SelectedBuildedBuild = _point;
  MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
  for (int frame = 0; frame < 60 && !TutorPopUpMask::Instance; ++frame) Frames(1);
  ASSERT_TRUE(MainPerkingHUD::Instance);
  ASSERT_TRUE(TutorPopUpMask::Instance) << "the cancel button is framed";
  EXPECT_TRUE(HintSays(eng::Localization::Get("tutorial_2_step_11_text_value")));
  ASSERT_TRUE(UiDriver::Click(MainPerkingHUD::Instance->GetCanclaBuildingButton()->gameObject()));
  Frames(2);
  EXPECT_EQ(Cancels(), 1u) << "the panel's own cancel";
  // Some of the 12 s have already gone by, so this wait surely takes the countdown past its end.
  Frames(12 * 60);  // the countdown ends while the building's record is still there
  EXPECT_EQ(Cancels(), 1u);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_EQ(SavedSteps(2), std::vector<int>{10});
  Frames(60);
  EXPECT_EQ(PopUpLayerController::CurrentPopUpsCount(), 0);
}

// Neither the button nor the clock can end the script here: the countdown starts at 30 s, or 1800
// frames, while the waits below add up to at most 210. The removed record is the only cause left,
// and no cancel may be sent for it.
TEST_F(ScriptedScenarioTwoTest, TheScenarioEndsAsSoonAsTheCancelledBuildingIsGone) {
  eng::TaskHandle script = StartCountdown(50);
  BuildPoint::SelectedBuildedBuild = _point;
  MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
  for (int frame = 0; frame < 60 && !TutorPopUpMask::Instance; ++frame) Frames(1);
  ASSERT_TRUE(TutorPopUpMask::Instance);
  EXPECT_TRUE(HintSays(eng::Localization::Get("tutorial_2_step_11_text_value")));
  BuildsController::OnlyMyBuilds.Remove("b1");
  Frames(30);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_EQ(Cancels(), 0u);
  EXPECT_EQ(SavedSteps(2), std::vector<int>{10});
}

}  // namespace
