/*
 * Teaches changing the price of a demanded perk, from its row in the perk panel to the price
 * dialog's two buttons. MainProcess shows the messages, points at the perk until the dialog opens
 * and then waits for a press, while CheckIsAllOk runs beside it and kills the run when a foreign
 * window appears. MainProcess saves steps on the way but does not read them back, so a new run
 * starts from the first message.
 */
#include "tutorial/custom_price_elite_perks_tutorial.h"

#include <memory>

#include "core/util/extentions.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/perking_hud_perk_unit.h"
#include "hud/pop_up_custom_perk_price.h"
#include "tutorial/helper_controller.h"
#include "tutorial/open_window.h"
#include "tutorial/overlay_cleanup.h"
#include "tutorial/tutor_pop_up_mask.h"

namespace {
using Curator = TutorPopUpCurator::CuratorType;

void TapOn(const eng::ui::Button* button) {
  HelperController::SetHandPosition(Extentions::TrueCenter(button), false, HelperController::Gesture::tap);
}
}  // namespace

bool CustomPriceElitePerksTutorial::CanStart() {
  eng::ui::Button* perk = nullptr;
  return !IsIComplete() && Permissions::HavePermission(PermissionType::CustomPerkPrice) &&
         AbstractWindow::ContainsType<MainPerkingHUD>() && !AbstractWindow::ExtainsType<MainPerkingHUD>() &&
         IsScenario3Complete() && DemaindPerk(perk);
}

void CustomPriceElitePerksTutorial::StartTutorialProcess(Callback, Callback) {
  AddCoroutine(MainProcess());
  AddCoroutine(CheckIsAllOk());
}

void CustomPriceElitePerksTutorial::OnKillProcess() { HideTutorialOverlays(); }

bool CustomPriceElitePerksTutorial::DemaindPerk(eng::ui::Button*& perk) {
  perk = nullptr;
  MainPerkingHUD* panel = OpenWindow<MainPerkingHUD>();
  if (!panel) return false;
  for (const auto& row : panel->GetAllPerks()) {
    if (row && row->IsDemanded()) {
      perk = row->GetPerkButton();
      // The first demanded row decides: if it has no button the answer is false, and later rows
      // are not tried.
      return perk != nullptr;
    }
  }
  return false;
}

eng::Task CustomPriceElitePerksTutorial::MainProcess() {
  co_await CuratorMessage(eng::Localization::Get("tutorial_20_1_curator_value"), Curator::Type_1);
  while (!AbstractWindow::ContainsType<PopUpCustomPerkPrice>()) {
    // The button is looked up on each frame rather than kept, so the hand follows if the rows
    // change; with no demanded row it is not moved.
    if (eng::ui::Button* perk = nullptr; DemaindPerk(perk)) TapOn(perk);
    co_await eng::NextFrame();
  }
  co_await CuratorMessage(eng::Localization::Get("tutorial_20_2_curator_value"), Curator::Type_1);
  co_await CuratorMessage(eng::Localization::Get("tutorial_20_3_curator_value"), Curator::Type_0);
  co_await ShowMask(PopUpCustomPerkPrice::Instance ? PopUpCustomPerkPrice::Instance->GetPriceGroup() : nullptr, false, true);
  co_await eng::WaitForSeconds(1);
  co_await HideMask();
  co_await SaveStep(1);
  PopUpCustomPerkPrice* dialog = OpenWindow<PopUpCustomPerkPrice>();
  if (!dialog || !dialog->GetLarggerPriceButton() || !dialog->GetSmallerPriceButton()) {
    KillProcess();
    co_return;
  }
  // Shared with the listeners, which may fire after this coroutine has ended. They are added
  // before step 2 is saved, so a press during the save counts.
  auto clicked = std::make_shared<bool>(false);
  dialog->GetLarggerPriceButton()->onClick.AddListener([clicked] { *clicked = true; });
  dialog->GetSmallerPriceButton()->onClick.AddListener([clicked] { *clicked = true; });
  // Held as a handle and tested on each pass, since the dialog may close while the save or a frame
  // is awaited.
  eng::Handle<eng::ui::Button> more(dialog->GetLarggerPriceButton());
  co_await SaveStep(2);
  while (!*clicked) {
    if (!OpenWindow<PopUpCustomPerkPrice>() || !more) {
      KillProcess();
      co_return;
    }
    TapOn(more.get());
    co_await eng::NextFrame();
  }
  co_await CuratorMessage(eng::Localization::Get("tutorial_20_4_curator_value"), Curator::Type_0);
  co_await HideMask();
  co_await SaveStep(kLastStep);
  Succeed();
}

eng::Task CustomPriceElitePerksTutorial::CheckIsAllOk() {
  co_await eng::WaitForSeconds(0.2f);
  // The curator and the mask are in the list because the walk opens them itself; without them its
  // own messages would end the run.
  while (!AbstractWindow::ExtainsType<TutorPopUpCurator, MainPerkingHUD, PopUpCustomPerkPrice, TutorPopUpMask>())
    co_await eng::NextFrame();
  KillProcess();
}
