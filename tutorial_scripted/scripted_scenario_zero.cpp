/*
 * Leads the player through the intro and three dialogs, one at a time, saving a step after each.
 * Run tests the saved step before every block, and MessageThenDialog holds the sequence until its
 * dialog has gone. A dialog that was open when the run broke off is therefore shown again on the
 * next run, because its step had not been saved.
 */
#include "tutorial_scripted/scripted_scenario_zero.h"

#include <memory>
#include <string>

#include "core/account/main_tutorial_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "hud/main_main_hud.h"
#include "screens/pop_up_change_name_dialog.h"
#include "screens/pop_up_color_picking_dialog.h"
#include "screens/pop_up_profile_pic_change_dialog.h"
#include "tutorial/pop_up_intro.h"
#include "tutorial_scripted/script_steps.h"

namespace {
using Figure = ScriptSteps::Figure;
constexpr int kId = ScriptedScenarioZero::kId;

int Saved() { return MainTutorialController::GetScenarioStep(kId); }

// The curator message, then the dialog of that name until it has closed.
template <class Dialog>
eng::Task MessageThenDialog(const char* key) {
  const CuratorLook shownFirst{.awaitShown = true};
  co_await ScriptSteps::Curator(ScriptSteps::Text(key), Figure::Type_0, shownFirst);
  auto shown = std::make_shared<bool>(false);
  PopUpLayerController::ShowWindow(Dialog::kWindowName, {}, [shown] { *shown = true; });
  // The opening must be awaited first: before it Instance is still empty, so the wait for closing
  // would end at once and the caller would save the step with the dialog unseen.
  eng::WaitUntil opened([shown] { return *shown; });
  co_await opened;
  eng::WaitWhile closing([] { return static_cast<bool>(Dialog::Instance); });
  co_await closing;
}
}  // namespace

// With saved step 2, for example, the first two blocks are skipped and the run starts at the
// colour dialog.
eng::Task ScriptedScenarioZero::Run() {
  if (MainTutorialController::GetScenarioCompleted(kId)) co_return;
  MainMainHUD::SetMainHudCondition("Scenario_3_NoBuild");
  if (Saved() <= 0) {
    PopUpLayerController::ShowWindow(PopUpIntro::kWindowName);
    // Same order as in MessageThenDialog, but the opening is detected by the instance appearing
    // instead of by a callback.
    eng::WaitUntil spawned([] { return static_cast<bool>(PopUpIntro::Instance); });
    co_await spawned;
    eng::WaitWhile intro([] { return static_cast<bool>(PopUpIntro::Instance); });
    co_await intro;
    const CuratorLook shownFirst{.awaitShown = true};
    co_await ScriptSteps::Curator(ScriptSteps::Text("tutorial_0_step_1_curator_value"), Figure::Type_0, shownFirst);
    co_await ScriptSteps::Save(kId, 1);
  }
  if (Saved() <= 1) {
    co_await MessageThenDialog<PopUpChangeNameDialog>("tutorial_0_step_2_curator_value");
    co_await ScriptSteps::Save(kId, 2);
  }
  if (Saved() <= 2) {
    co_await MessageThenDialog<PopUpColorPickingDialog>("tutorial_0_step_3_curator_value");
    co_await ScriptSteps::Save(kId, 3);
  }
  if (Saved() <= 3) {
    co_await MessageThenDialog<PopUpProfilePicChangeDialog>("tutorial_0_step_4_curator_value");
    co_await ScriptSteps::Save(kId, 4, true);
  }
  ScriptSteps::HideOverlays();
}
