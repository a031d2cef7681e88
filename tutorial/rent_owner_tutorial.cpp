/*
 * Goes through the saved steps in one pass, entering a stage when both the stored step and the
 * open window fit it, so a run can begin on the rent screen or straight in the price dialog.
 * PressStep handles both button stages, and its outcome is read back through GetStep, not from a
 * return value.
 */
#include "tutorial/rent_owner_tutorial.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "screens/pop_up_change_rent_price_dialog.h"
#include "screens/second_expanded_rent_owner.h"
#include "tutorial/hand_points.h"
#include "tutorial/overlay_cleanup.h"

namespace {
using Curator = TutorPopUpCurator::CuratorType;
constexpr eng::Vector3 kBelowCentre{0, -130, 0};
}  // namespace

bool RentOwnerTutorial::CanStart() {
  return (SecondExpandedRentOwner::Instance || PopUpChangeRentPriceDialog::Instance) && TimeHasPassed() &&
         !IsIComplete() && IsScenarioComplete(3);
}

void RentOwnerTutorial::StartTutorialProcess(Callback, Callback) { AddCoroutine(MainProcess()); }

eng::Task RentOwnerTutorial::MainProcess() {
  if (!CanStart()) {
    KillProcess();
    co_return;
  }
  if (GetStep() <= 0 && SecondExpandedRentOwner::Instance) {
    co_await CuratorMessage(eng::Localization::Get("tutorial_9_1_curator_value"), kBelowCentre, Curator::Type_2, 0.5f, "");
    co_await SaveStep(1);
  }
  if (GetStep() <= 1 && SecondExpandedRentOwner::Instance)
    co_await PressStep(SecondExpandedRentOwner::Instance->GetChangeRentButton(), 2);
  // Accepts earlier steps too: a player at step 1 with the dialog already open goes straight to 3
  // on a click. Without a click the step stays 1 and the run ends below.
  if (GetStep() <= 3 && PopUpChangeRentPriceDialog::Instance)
    co_await PressStep(PopUpChangeRentPriceDialog::Instance->GetSaveButton(), 3);
  if (GetStep() == 3) {
    co_await CuratorMessage(eng::Localization::Get("tutorial_9_2_curator_value"), Curator::Type_2);
    co_await SaveStep(kLastStep);
    Succeed();
    co_return;
  }
  // Writing the same step again renews the last save time, so TimeHasPassed holds back the next
  // start.
  co_await SaveStep(GetStep());
  KillProcess();
}

void RentOwnerTutorial::OnKillProcess() { HideTutorialOverlays(); }

eng::Task RentOwnerTutorial::PressStep(eng::ui::Button* button, int step) {
  if (!button) co_return;
  eng::Handle<eng::ui::Button> target(button);
  auto clicked = std::make_shared<bool>(false);
  button->onClick.AddListener([clicked] { *clicked = true; });
  const AbstractWindow::WindowsCondition condition = AbstractWindow::CurrentCondition();
  while (AbstractWindow::CurrentCondition() == condition) {
    if (target) PointHandAt(target->gameObject());
    co_await eng::NextFrame();
  }
  // The windows can change for other reasons than this button, so the flag decides whether the
  // step is saved.
  if (!*clicked) co_return;
  co_await SaveStep(step);
  // Gives the next window time to come up before MainProcess tests for it.
  co_await eng::WaitForSeconds(1);
}
