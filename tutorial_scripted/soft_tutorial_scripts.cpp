/*
 * Plays three short lessons on the live game windows. Each script runs in two blocks chosen by the
 * saved step, and inside a block it alternates between waiting for a window state, framing an area
 * with the mask and letting the curator speak. The player opens and closes the windows, so the
 * scripts wait on the small predicates here instead of on callbacks. Windows are read again
 * through Instance after waits, and a window that has closed yields a null area or button.
 */
#include "tutorial_scripted/soft_tutorial_scripts.h"

#include "core/account/main_tutorial_controller.h"
#include "core/ui/abstract_window.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/second_perking_ui.h"
#include "screens/main_journal_hud.h"
#include "screens/pop_up_level_up.h"
#include "screens/second_expanded_graph_ui.h"
#include "screens/second_expanded_player_info.h"
#include "tutorial/helper_controller.h"
#include "tutorial_scripted/script_steps.h"

namespace {
using Figure = ScriptSteps::Figure;
using Gesture = ScriptSteps::Gesture;
const CuratorLook kRaisedClear{.raise = 110, .clearBackground = true};
const CuratorLook kClear{.clearBackground = true};

eng::Task Curator(const char* key, Figure figure, CuratorLook look = {}) {
  return ScriptSteps::Curator(ScriptSteps::Text(key), figure, look);
}

// The mask with its blocker, then one frame.
eng::Task Framed(eng::ui::RectTransform* area) {
  co_await ScriptSteps::Mask(area, true);
  co_await eng::WaitForSeconds(0);
}

// Takes a plain function, so the condition carries no state of its own and reads the current
// window instances at each check.
eng::Task Until(bool (*holds)()) {
  eng::WaitUntil done([holds] { return holds(); });
  co_await done;
}

// Stricter than PanelOpen: the panel also has to be free of the second window.
bool PanelOnly() { return MainPerkingHUD::Instance && !SecondPerkingUI::Instance; }
bool PanelOpen() { return static_cast<bool>(MainPerkingHUD::Instance); }
bool PanelClosed() { return !MainPerkingHUD::Instance; }
bool NeedsOpen() { return static_cast<bool>(SecondPerkingUI::Instance); }
bool NeedsClosed() { return !SecondPerkingUI::Instance; }
bool HudOpen() { return static_cast<bool>(MainMainHUD::Instance); }
// The instance is tested first, as the mail HUD can only be asked while the panel exists.
bool FinishedBuildingShown() { return MainPerkingHUD::Instance && MainPerkingHUD::Instance->GetMailHUD().HaveBuildedGO(); }
bool LevelUpClosed() { return !PopUpLevelUp::Instance; }
bool ProfileOpen() { return static_cast<bool>(SecondExpandedPlayerInfo::Instance); }

// Null while the panel is closed. Callers test it and fetch it anew for each step instead of
// keeping the pointer over a wait.
MainPerkingHUD* Panel() { return MainPerkingHUD::Instance.get(); }

eng::Task HideEveryGesture() {
  auto hidden = std::make_shared<bool>(false);
  AbstractWindow::HideByType<TutorPopUpGesture>([hidden] { *hidden = true; });
  // The second condition covers the case where no gesture is open: the wait then ends without
  // depending on the callback.
  eng::WaitUntil gone([hidden] { return *hidden || !TutorPopUpGesture::Instance; });
  co_await gone;
}
}  // namespace

eng::Task SoftTutorialScripts::Scenario_4() {
  constexpr int id = 4;
  co_await ScriptSteps::Save(id, 1);
  if (MainTutorialController::GetScenarioStep(id) <= 1) {
    // The trigger looked only at the panel and the building's record, so the second window may
    // still lie over the areas explained next.
    co_await Until(PanelOnly);
    const CuratorLook raised{.raise = 110};
    co_await Curator("tutorial_4_step_1_curator_value", Figure::Type_2, raised);
    co_await Framed(Panel() ? Panel()->GetLeaversArea() : nullptr);
    co_await Curator("tutorial_4_step_1b_curator_value", Figure::Type_0, kRaisedClear);
    // The mask is taken down before the next area is framed.
    co_await ScriptSteps::HideMask();
    co_await Framed(Panel() ? Panel()->GetGoodPersArea() : nullptr);
    co_await Curator("tutorial_4_step_2_curator_value", Figure::Type_0, kRaisedClear);
    co_await ScriptSteps::HideMask();
    co_await ScriptSteps::Save(id, 2);
  }
  // The block ends by saving 5, so a run resumed at any step from 2 to 4 starts it from the
  // beginning.
  if (MainTutorialController::GetScenarioStep(id) <= 4) {
    // The script does not open this window; it waits here until it appears.
    co_await Until(NeedsOpen);
    co_await Curator("tutorial_4_step_3_curator_value", Figure::Type_0);
    co_await ScriptSteps::GestureHint(ScriptSteps::Text("tutorial_4_step_4_text_value"), Gesture::None, {0, 0, 0});
    // The hint stays up for as long as the window is open.
    co_await Until(NeedsClosed);
    co_await ScriptSteps::HideGesture();
    // The panel has to be there before its area is read for the mask.
    co_await Until(PanelOpen);
    co_await Framed(Panel() ? Panel()->GetGoodPersArea() : nullptr);
    co_await Curator("tutorial_4_step_5_curator_value", Figure::Type_1, kRaisedClear);
    // Shown over the same mask as the message before, which is why the mask is hidden only after
    // both.
    co_await Curator("tutorial_4_step_6_curator_value", Figure::Type_0, kClear);
    co_await ScriptSteps::HideMask();
    co_await ScriptSteps::Save(id, 5, true);
  }
}

eng::Task SoftTutorialScripts::Scenario_5() {
  constexpr int id = 5;
  co_await ScriptSteps::Save(id, 1);
  if (MainTutorialController::GetScenarioStep(id) <= 1) {
    co_await Until(HudOpen);
    co_await ScriptSteps::Mask(MainMainHUD::Instance ? MainMainHUD::Instance->GetMoneyArea() : nullptr, false);
    co_await eng::WaitForSeconds(0);
    // The mask was opened without its blocker; it is switched on here, one frame later and before
    // the message.
    ScriptSteps::SetBlocker(true);
    co_await Curator("tutorial_5_step_1_curator_value", Figure::Type_0, kClear);
    co_await ScriptSteps::HideMask();
    // A literal text, passed directly instead of being looked up by key like the curator messages.
    co_await ScriptSteps::GestureHint("Make long press on one of your buildings.", Gesture::None, {0, 0, 0});
    // An open panel is not enough here: its mail HUD must report HaveBuildedGO as well, so the
    // hint stays until both hold.
    co_await Until(FinishedBuildingShown);
    co_await ScriptSteps::HideGesture();
    co_await ScriptSteps::Mask(Panel() ? Panel()->GetDwellersArea() : nullptr, false);
    co_await eng::WaitForSeconds(0);
    co_await Curator("tutorial_5_step_2_curator_value", Figure::Type_0, kRaisedClear);
    co_await ScriptSteps::HideMask();
    co_await ScriptSteps::Mask(Panel() ? Panel()->GetIncomeArea() : nullptr, false);
    co_await eng::WaitForSeconds(0);
    co_await Curator("tutorial_5_step_3_curator_value", Figure::Type_0, kRaisedClear);
    co_await ScriptSteps::Save(id, 6);
    co_await ScriptSteps::HideMask();
    co_await ScriptSteps::Mask(ScriptSteps::RectOf(Panel() ? Panel()->GetRemoveButton() : nullptr), false);
    co_await eng::WaitForSeconds(0);
    ScriptSteps::SetBlocker(true);
    const CuratorLook higher{.raise = 150, .clearBackground = true};
    co_await Curator("tutorial_5_step_4_curator_value", Figure::Type_2, higher);
    co_await ScriptSteps::HideMask();
    // The next block points at the main HUD, so the script first waits for the building panel to
    // be closed.
    co_await Until(PanelClosed);
    co_await ScriptSteps::Save(id, 2);
  }
  if (MainTutorialController::GetScenarioStep(id) <= 4) {
    co_await Until(HudOpen);
    eng::ui::Button* journal = MainMainHUD::Instance ? MainMainHUD::Instance->GetJournalButton() : nullptr;
    // Needed now because the scenario is not yet completed; afterwards SoftTutorialController
    // opens the button through OpenCompletedButtons.
    if (journal) journal->gameObject()->SetActive(true);
    co_await Framed(ScriptSteps::RectOf(journal));
    co_await Curator("tutorial_5_step_5_curator_value", Figure::Type_0, kClear);
    co_await ScriptSteps::HideMask();
    // The hand is placed again every frame, so it follows the button if the layout moves, and the
    // loop skips frames in which the HUD or the button is missing. It ends when the journal opens.
    while (!MainJournalHUD::Instance) {
      if (MainMainHUD::Instance && MainMainHUD::Instance->GetJournalButton())
        HelperController::SetHandPosition(MainMainHUD::Instance->GetJournalButton()->transform()->position(), false, false);
      co_await eng::NextFrame();
    }
    co_await Curator("tutorial_5_step_6_curator_value", Figure::Type_0);
    // Same pattern one window further: the hand stays on the journal's button until the graph
    // appears.
    while (!SecondExpandedGraphUI::Instance) {
      if (MainJournalHUD::Instance && MainJournalHUD::Instance->GetMoreInfoButton())
        HelperController::SetHandPosition(MainJournalHUD::Instance->GetMoreInfoButton()->transform()->position(), false, false);
      co_await eng::NextFrame();
    }
    co_await ScriptSteps::Save(id, 5, true);
  }
}

eng::Task SoftTutorialScripts::Scenario_6() {
  constexpr int id = 6;
  co_await ScriptSteps::Save(id, 1);
  if (MainTutorialController::GetScenarioStep(id) <= 1) {
    // The trigger fires while the level-up window is shown, so the first message has to wait for
    // it to close.
    co_await Until(LevelUpClosed);
    co_await Curator("tutorial_6_step_1_curator_value", Figure::Type_1);
    co_await ScriptSteps::GestureHint("Make long press on the improved building.", Gesture::None, {0, 0, 0});
    co_await Until(PanelOpen);
    co_await ScriptSteps::HideGesture();
    // One mask serves the three messages that follow and is hidden after the last.
    co_await ScriptSteps::Mask(Panel() ? Panel()->GetLvlArea() : nullptr, true);
    co_await Curator("tutorial_6_step_3_curator_value", Figure::Type_0, kRaisedClear);
    co_await Curator("tutorial_6_step_4_curator_value", Figure::Type_0, kRaisedClear);
    co_await Curator("tutorial_6_step_5_curator_value", Figure::Type_0, kRaisedClear);
    co_await ScriptSteps::HideMask();
    co_await ScriptSteps::Save(id, 2);
  }
  if (MainTutorialController::GetScenarioStep(id) <= 4) {
    co_await Until(HudOpen);
    eng::ui::Button* profile = MainMainHUD::Instance ? MainMainHUD::Instance->GetExpandedProfileButton() : nullptr;
    // The button is made usable before it is framed, since the player is asked to tap it below.
    if (profile) profile->SetInteractable(true);
    co_await Framed(ScriptSteps::RectOf(profile));
    co_await Curator("tutorial_6_step_6_curator_value", Figure::Type_0, kClear);
    co_await ScriptSteps::HideMask();
    // Fetched again, because the HUD may have changed during the message. If it is missing the
    // hint is left out, but the wait for the profile still follows.
    if (MainMainHUD::Instance && MainMainHUD::Instance->GetExpandedProfileButton())
      co_await ScriptSteps::GestureHint("Make tap on your profile image.", Gesture::Type_0,
                                        MainMainHUD::Instance->GetExpandedProfileButton()->transform()->position());
    co_await Until(ProfileOpen);
    // The hint is cleared before the closing message, so the two do not overlap.
    co_await HideEveryGesture();
    co_await Curator("tutorial_6_step_7_curator_value", Figure::Type_0);
    co_await ScriptSteps::Save(id, 5, true);
  }
}
