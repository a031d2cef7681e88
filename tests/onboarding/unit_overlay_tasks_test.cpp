// The overlay tasks of a saved unit: each shows its overlay, initialised, and ends when its overlay says so.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "screens/bank_dialog.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tutorial/root_tutorial_unit.h"
#include "tutorial/tutor_pop_up_mask.h"

namespace {

// Runs the overlay tasks one after another, noting how far it got.
class OverlayUnit : public RootTutorialUnit {
 public:
  // Set by the test before the unit starts, because Main reads it for the second mask.
  eng::Handle<eng::ui::RectTransform> area;
  // The number of the last stage passed. A value that stays put names the task that is still
  // waiting.
  int reached = 0;

  int GetPriority() override { return 0; }
  // Keeps the machine from picking the unit by itself; the test starts it directly.
  bool CanStart() override { return false; }
  void StartTutorialProcess(Callback, Callback) override { AddCoroutine(Main()); }
  int MyScenarioId() override { return 12; }
  int MyScenarioLastStep() override { return 2; }

 private:
  eng::Task Main() {
    // Without an area the task logs a warning and ends, and the unit goes on to the next one.
    co_await ShowMask(nullptr, false, false);
    reached = 1;
    // The first flag switches on the invisible blocker that the test looks for. The task ends
    // while the mask stays open, so later tasks run on top of it.
    co_await ShowMask(area.get(), true, false);
    reached = 2;
    co_await ShowGesture("Drag the map");
    reached = 3;
    // A named local lives in the coroutine's frame, so it stays valid while the message waits,
    // even if the task holds it by reference.
    const eng::Vector3 offset{0, 100, 0};
    // Unlike the mask and the gesture hint, this task does not end until OK is pressed.
    co_await CuratorMessage("Look", offset, TutorPopUpCurator::CuratorType::Type_1, 0.25f, "Go");
    reached = 4;
    co_await HideMask();
    co_await HideGesture();
    reached = 5;
    co_await BankMessage("Your deposit");
    reached = 6;
  }
};

// Needs nothing beyond the base fixture, since the test builds its own canvas and target area.
class UnitOverlayTasksTest : public test::OnboardingTest {};

TEST_F(UnitOverlayTasksTest, EachTaskShowsItsOverlayAndEndsWhenItsOverlayIsDone) {
  eng::ui::UiNode screen = eng::ui::UiNode::CreateCanvas("Screen");
  TutorialMachine* machine = MakeMachine();
  auto* unit = AddUnit<OverlayUnit>(machine, "Overlays");
  unit->area = screen.Child("Target").Size({200, 200}).rect();
  eng::LogCapture log;
  unit->StartTutorial({}, {});
  Frames(60);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "area == null"));
  // Stage 3 means that both masks and the gesture hint have returned and the curator has not.
  ASSERT_EQ(unit->reached, 3) << "the mask and the gesture hint stay open, the curator waits for OK";
  TutorPopUpMask* mask = nullptr;
  ASSERT_TRUE(AbstractWindow::GetWindowByType(mask));
  EXPECT_EQ(mask->_rectTrans.get(), unit->area.get());
  EXPECT_TRUE(mask->_invisBlocker->activeSelf());
  ASSERT_TRUE(TutorPopUpGesture::Instance);
  EXPECT_EQ(TutorPopUpGesture::Instance->_messageTextArea->text(), "Drag the map");
  // Only a text was given to the hint, so its animated part stays hidden.
  EXPECT_FALSE(TutorPopUpGesture::Instance->_gestureRootGO->activeSelf());

  TutorPopUpCurator* curator = TutorPopUpCurator::Instance.get();
  ASSERT_NE(curator, nullptr);
  EXPECT_EQ(curator->_buttonLabel->text(), "Go");
  EXPECT_TRUE(curator->_curator1GO->activeSelf());
  EXPECT_FLOAT_EQ(curator->GetBackground()->color().a, 0.25f);
  EXPECT_EQ(curator->_offset, (eng::Vector3{0, 100, 0}));
  curator->GetOkButton()->onClick.Invoke();
  Frames(60);
  // After OK the curator ends and both hide tasks run through. The unit then waits at the bank
  // message, so 6 is not reached yet.
  EXPECT_EQ(unit->reached, 5);
  EXPECT_FALSE(AbstractWindow::ContainsType<TutorPopUpMask>());
  EXPECT_FALSE(TutorPopUpGesture::Instance);

  BankDialog* dialog = nullptr;
  ASSERT_TRUE(AbstractWindow::GetWindowByType(dialog));
  EXPECT_EQ(dialog->_message->text(), "Your deposit");
  EXPECT_EQ(dialog->_buttonLabel->text(), "Ok");
  dialog->GetOkButton()->onClick.Invoke();
  Frames(60);
  EXPECT_EQ(unit->reached, 6);
  EXPECT_TRUE(unit->IsRunNow()) << "a finished task stays in the list until the unit stops its tasks";
  // Ends the run explicitly: although Main has finished, its task still counts as running until
  // the unit is killed.
  unit->KillProcess();
  EXPECT_FALSE(unit->IsRunNow());
}

}  // namespace
