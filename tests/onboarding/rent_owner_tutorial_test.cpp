// The rent-owner tutorial: its start gates, and what each stored step lets run over the rent screen and the
// price dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "hud/main_main_hud.h"
#include "screens/pop_up_change_rent_price_dialog.h"
#include "screens/second_expanded_rent_owner.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tutorial/hand_points.h"
#include "tutorial/rent_owner_tutorial.h"
#include "tutorial/tutor_pop_up_curator.h"

namespace {

using test::ScriptedTransport;
using eng::ui::UiDriver;
using Scenario = MainTutorialController::TutorScenario;

// Plays the rent-owner tutorial, scenario 9, over the rent screen and the price dialog, both
// opened by the tests. Store writes the step a player has reached, Start runs the unit from it,
// and the tests then answer messages, press buttons and compare the steps saved. The stored step
// and the open windows together decide where a run begins, so both have to be in place before
// Start or CanStart.
class RentOwnerTutorialTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    _server.Answer("/user/edit", ScriptedTransport::Ok(R"({"_id":"u1","token":"secret-token","balance":5000})"));
    // The server's time is 1000 now.
    LoginController::SetLoginResponse(LoginController::LoginResponse);
    // Saves are dated against this clock: one at 980 is 20 s old and one at 969 is 31 s old.
    LoginController::LoginResponse.timestamp = 1000;
    MakeHand();
  }
  // Scenarios 0 to 3 completed, and scenario 9 at that step.
  static void Store(int step, int64_t savedAt = 0) {
    // Step 4 is the last, so storing it also marks the scenario completed. The default save time
    // of 0 is 1000 s ago, well past the 30-second wait.
    StoreSteps({{0, 100, true, 0}, {1, 100, true, 0}, {2, 100, true, 0}, {3, 100, true, 0}, {9, step, step >= 4, savedAt}});
  }
  static void OpenRentScreen() {
    MainLayerController::ShowWindow(SecondExpandedRentOwner::kWindowName);
    Frames(30);
  }
  static void OpenPriceDialog() {
    PopUpLayerController::ShowWindow(PopUpChangeRentPriceDialog::kWindowName);
    Frames(30);
  }
  // Returns the unit even if it did not start within five frames, so tests assert IsRunNow before
  // going on.
  RentOwnerTutorial* Start() {
    TutorialMachine* machine = MakeMachine();
    auto* unit = AddUnit<RentOwnerTutorial>(machine, "RentOwnerTutorial");
    FinishStartUp();
    for (int frame = 0; frame < 5 && !unit->IsRunNow(); ++frame) Frames(1);
    return unit;
  }
  static bool Answer(const char* key) { return AnswerCurator(key, 120); }
  // The hand stands on the button's centre.
  static bool HandOn(const eng::ui::Button* button) {
    // One frame lets the hand move to its new place. A missing button or hand then gives false and
    // is not dereferenced.
    Frames(1);
    return button && HandAt() && *HandAt() == ScreenCenterOf(button->gameObject());
  }
};

// Either window is enough by itself. The rows at 20 s and 31 s lie on the two sides of the
// 30-second rule, and the last row shows that scenario 3 must be completed first.
TEST_F(RentOwnerTutorialTest, ItStartsOverTheRentScreenOrThePriceDialogOnly) {
  struct Case {
    const char* name;
    bool screen, dialog;
    int step;
    int64_t savedAt;
    bool scenario3;
    bool starts;
  };
  const std::vector<Case> cases{
      {"rent screen", true, false, 0, 0, true, true},
      {"price dialog alone", false, true, 0, 0, true, true},
      {"the bare city", false, false, 0, 0, true, false},
      {"a step saved 20 s ago", true, false, 1, 980, true, false},
      {"a step saved 31 s ago", true, false, 1, 969, true, true},
      {"completed", true, false, 4, 0, true, false},
      {"onboarding not done", true, false, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The world is kept between the rows, so windows of the row before are closed and given time
    // to go.
    AbstractWindow::HideAllWindows();
    Frames(30);
    Store(c.step, c.savedAt);
    // Stores scenario 9 alone, so that no completed scenario 3 is in the list.
    if (!c.scenario3) StoreSteps({{9, c.step, false, c.savedAt}});
    if (c.screen) OpenRentScreen();
    if (c.dialog) OpenPriceDialog();
    auto* unit = AddUnit<RentOwnerTutorial>(MakeMachine(), "RentOwnerTutorial");
    EXPECT_EQ(unit->CanStart(), c.starts);
  }
}

// Step 1 is saved after the first message, 2 once the price dialog is open, 3 when it has closed
// and 4 after the last message.
TEST_F(RentOwnerTutorialTest, AFirstRunPointsAtChangeRentAndSaveAndClosesWithItsMessage) {
  Store(0);
  OpenRentScreen();
  RentOwnerTutorial* unit = Start();
  ASSERT_TRUE(unit->IsRunNow());
  ASSERT_TRUE(Answer("tutorial_9_1_curator_value"));
  Frames(60);
  EXPECT_EQ(SavedSteps(9), std::vector<int>{1});
  eng::ui::Button* change = SecondExpandedRentOwner::Instance->GetChangeRentButton();
  EXPECT_TRUE(HandOn(change));
  // The press opens the price dialog, which changes the windows. (Without a plot the screen's own press
  // opens nothing and its layout covers the button: pressed in code, and the dialog opened by the test.)
  change->onClick.Invoke();
  OpenPriceDialog();
  Frames(70);
  EXPECT_EQ(SavedSteps(9), (std::vector<int>{1, 2}));
  eng::ui::Button* save = PopUpChangeRentPriceDialog::Instance->GetSaveButton();
  EXPECT_TRUE(HandOn(save));
  ASSERT_TRUE(UiDriver::Click(save->gameObject()));
  Frames(30);
  EXPECT_TRUE(HandOn(save)) << "until the server has taken the price the dialog stays";
  // Closed by the test in place of the server's answer; the closing, not the press on Save, lets
  // the run go on.
  PopUpChangeRentPriceDialog::Instance->Hide();
  Frames(70);
  EXPECT_EQ(SavedSteps(9), (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(Answer("tutorial_9_2_curator_value"));
  Frames(10);
  EXPECT_EQ(SavedSteps(9), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(9));
  EXPECT_FALSE(unit->IsRunNow());
}

// With step 3 stored, only the last message or the closing of the dialog remains. From step 1 with
// the dialog already open, the run goes straight to Save and stores 3 and 4, with no 2. Leaving
// the rent screen at step 1 ends the run uncompleted.
TEST_F(RentOwnerTutorialTest, ARunResumesAtItsStoredStep) {
  struct Case {
    const char* name;
    int stored;
    bool screen, dialog;
    bool pointsAtSave;        // step 3 runs
    // Only saves sent during the run are listed, so a run resumed at step 3 shows 4 alone.
    std::vector<int> saves;   // after the windows change once and any closing message is answered
    bool completes;
  };
  const std::vector<Case> cases{
      {"step 3, dialog closed", 3, true, false, false, {4}, true},
      {"step 3, dialog open", 3, false, true, true, {4}, true},
      {"step 1, dialog alone", 1, false, true, true, {3, 4}, true},
      {"step 1, rent screen closed by the player", 1, true, false, false, {1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Store(c.stored);
    if (c.screen) OpenRentScreen();
    if (c.dialog) OpenPriceDialog();
    RentOwnerTutorial* unit = Start();
    ASSERT_TRUE(unit->IsRunNow());
    if (c.pointsAtSave) {
      eng::ui::Button* save = PopUpChangeRentPriceDialog::Instance->GetSaveButton();
      EXPECT_TRUE(HandOn(save));
      // A run from an earlier step needs the press on Save; one stored at step 3 has it behind it
      // and only waits for the dialog to close.
      if (c.stored < 3) {
        ASSERT_TRUE(UiDriver::Click(save->gameObject()));
      }
      PopUpChangeRentPriceDialog::Instance->Hide();
      Frames(70);
    }
    if (!c.completes && c.screen) {
      Frames(10);
      // The main HUD takes the rent screen's place, as when the player goes back to the city.
      MainLayerController::ShowWindow(MainMainHUD::kWindowName);
      Frames(30);
    }
    if (c.completes) {
      ASSERT_TRUE(Answer("tutorial_9_2_curator_value"));
    }
    Frames(10);
    EXPECT_EQ(SavedSteps(9), c.saves);
    EXPECT_EQ(MainTutorialController::GetScenarioCompleted(9), c.completes);
    EXPECT_FALSE(unit->IsRunNow());
  }
}

}  // namespace
