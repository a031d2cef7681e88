/*
 * Runs one polling coroutine that starts the short scripts and keeps at most one of them playing.
 * Tutorialing makes passes while no script is running; Pass tries the triggers in a fixed order,
 * and the first that fits starts its script as a separate coroutine in _softTutorStep. The loop
 * does not await that script but checks its handle each frame. Completion is read from
 * MainTutorialController, so a script drops out of the polling once its scenario counts as
 * completed there.
 */
#include "tutorial_scripted/soft_tutorial_controller.h"

#include <cmath>

#include "core/account/main_tutorial_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/builds_controller.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "screens/pop_up_level_up.h"
#include "tutorial_scripted/script_steps.h"
#include "tutorial_scripted/soft_tutorial_scripts.h"
#include "world/build_point.h"
#include "world/time_of_day.h"

void SoftTutorialController::OnEnable() { Instance = this; }

void SoftTutorialController::OnDisable() {
  // Another controller may have taken over Instance in the meantime; its registration must survive
  // this one's disabling.
  if (Instance.get() == this) Instance = nullptr;
}

void SoftTutorialController::CheckTutorAndStart() {
  // StopTutor leaves this flag set, so a call after it does nothing; only the loop's own end
  // clears it.
  if (_tutorialingHeld) return;
  OpenCompletedButtons();
  // Set before the start, since the coroutine itself clears it when it ends.
  _tutorialingHeld = true;
  _tutorialing = StartCoroutine(Tutorialing());
}

void SoftTutorialController::OpenCompletedButtons() {
  if (MainMainHUD* hud = MainMainHUD::Instance.get()) {
    if (MainTutorialController::GetScenarioCompleted(5) && hud->GetJournalButton())
      hud->GetJournalButton()->gameObject()->SetActive(true);
    if (MainTutorialController::GetScenarioCompleted(6) && hud->GetExpandedProfileButton())
      hud->GetExpandedProfileButton()->SetInteractable(true);
    if (MainTutorialController::GetScenarioCompleted(7) && hud->GetInfoCardsButton())
      hud->GetInfoCardsButton()->gameObject()->SetActive(true);
  }
}

void SoftTutorialController::StopTutor() {
  if (_tutorialingHeld) StopCoroutine(_tutorialing);
  // The script is a coroutine of its own and would play on if only the loop were stopped.
  StopCoroutine(_softTutorStep);
}

bool SoftTutorialController::PanelOfBuildingWithoutSupplier() {
  const BuildPoint* selected = BuildPoint::SelectedBuildedBuild.get();
  if (!MainPerkingHUD::Instance || !selected) return false;
  const BuildsController::Build* record = BuildsController::AllBuilds.Find(selected->GetBuildInstanceItemId(false));
  if (!record || record->perksProduce.negative.empty()) return false;
  // A record without a construction timer is a finished building.
  const bool finished = !record->building || record->building->progress >= 100;
  // Only the first negative entry decides: if it has an opponent building, the answer is false
  // even when a later entry has none.
  return finished && !record->perksProduce.negative.front().opponentBuildId.IsSet();
}

bool SoftTutorialController::MoneyHour(double normalizedTime) {
  // Drops the whole days: 12.27 gives 0.27, which lies inside the window, while 12.4 gives 0.4 and
  // does not. Both bounds are exclusive.
  const double fraction = std::fmod(normalizedTime, 1.0);
  return fraction > 0.25 && fraction < 0.3;
}

bool SoftTutorialController::LevelUpShown() { return static_cast<bool>(PopUpLevelUp::Instance); }

bool SoftTutorialController::CheckAndStartScenario_4() {
  if (!PanelOfBuildingWithoutSupplier()) return false;
  _softTutorStep = StartCoroutine(SoftTutorialScripts::Scenario_4());
  return true;
}

bool SoftTutorialController::CheckAndStartScenario_5() {
  if (!TimeOfDay::Instance || !MoneyHour(TimeOfDay::Instance->CurrentNormalizedTime())) return false;
  _softTutorStep = StartCoroutine(SoftTutorialScripts::Scenario_5());
  return true;
}

bool SoftTutorialController::CheckAndStartScenario_6() {
  if (!LevelUpShown()) return false;
  _softTutorStep = StartCoroutine(SoftTutorialScripts::Scenario_6());
  return true;
}

eng::Task SoftTutorialController::Tutorialing() {
  co_await ScriptSteps::ShowMain("MainHUD");
  // The HUD shown anew has its buttons as its condition sets them.
  OpenCompletedButtons();
  // Kept across passes. A pass that ends early leaves the later entries as the previous pass set
  // them.
  std::array<bool, 4> completed{};
  while (true) {
    // While a script plays no trigger is tested, so a second script cannot start on top of it.
    if (!_softTutorStep.IsRunning()) co_await Pass(completed);
    if (completed[0] && completed[1] && completed[2] && completed[3]) break;
    co_await eng::NextFrame();
  }
  _tutorialingHeld = false;
}

bool SoftTutorialController::TryScenario(int id, std::array<bool, 4>& completed) {
  // The index is the distance from kFirstId: scenario 5 uses entry 1.
  bool& done = completed[static_cast<size_t>(id - kFirstId)];
  done = MainTutorialController::GetScenarioCompleted(id);
  if (done) return false;
  if (id == 4) return CheckAndStartScenario_4();
  if (id == 5) return CheckAndStartScenario_5();
  return CheckAndStartScenario_6();
}

// The order sets the priority: if the situations of 4 and 6 both fit, 4 starts and 6 has to wait
// for a later pass.
eng::Task SoftTutorialController::Pass(std::array<bool, 4>& completed) {
  co_await eng::WaitForSeconds(0.1f);
  if (TryScenario(4, completed)) co_return;
  co_await eng::WaitForSeconds(0.1f);
  if (TryScenario(5, completed)) co_return;
  co_await eng::WaitForSeconds(0.1f);
  if (TryScenario(6, completed)) co_return;
  co_await eng::WaitForSeconds(0.1f);
  if (completed[0] && completed[1] && completed[2]) CheckAndStartScenario_7();
  completed[3] = MainTutorialController::GetScenarioCompleted(kFirstId + 3);
  co_await eng::WaitForSeconds(0.1f);
}
