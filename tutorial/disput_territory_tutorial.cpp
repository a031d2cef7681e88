/*
 * Runs a short guided scene over the city view with three coroutines side by side. MainProcess
 * hides the HUD, plays the messages and highlights and saves the steps; MoveCam holds the camera
 * on a disputed cell; CheckIsAllGood watches for foreign windows and aborts the run. Success and
 * abort both bring the HUD back if it is not open, so neither leaves the player without it.
 */
#include "tutorial/disput_territory_tutorial.h"

#include <memory>

#include "core/account/login_controller.h"
#include "core/ui/main_layer_controller.h"
#include "engine/text/localization.h"
#include "hud/main_main_hud.h"
#include "tutorial/camera_focus.h"
#include "tutorial/overlay_cleanup.h"
#include "world/build_point.h"
#include "world/dynamic_world_effect.h"

namespace {
using Curator = TutorPopUpCurator::CuratorType;
constexpr eng::Vector3 kLowered{0, -235, 0};

void Highlight(const std::vector<eng::Vector3>& cells) {
  for (const eng::Vector3& cell : cells) DynamicWorldEffect::Play(DisputTerritoryTutorial::kHighlightEffect, cell);
}
}  // namespace

// The cell search stands last, so it runs only when the cheaper conditions hold.
bool DisputTerritoryTutorial::CanStart() {
  return AbstractWindow::ContainsType<MainMainHUD>() && AbstractWindow::CurrentWindowsCount() == 1 && TimeHasPassed() &&
         IsScenario3Complete() && !IsIComplete() && !MyDisputedCells().empty();
}

// Both callbacks are ignored; the run ends through Succeed or Abort.
void DisputTerritoryTutorial::StartTutorialProcess(Callback, Callback) {
  AddCoroutine(MainProcess());
  AddCoroutine(MoveCam());
  AddCoroutine(CheckIsAllGood());
}

void DisputTerritoryTutorial::OnKillProcess() { HideTutorialOverlays(); }

std::vector<eng::Vector3> DisputTerritoryTutorial::MyDisputedCells() {
  std::vector<eng::Vector3> inclusive, others;
  BuildPoint::GetDisputePositionsSplit(LoginController::GetUserId(), inclusive, others);
  return inclusive;
}

void DisputTerritoryTutorial::Abort() {
  if (!AbstractWindow::ContainsType<MainMainHUD>()) MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  KillProcess();
}

eng::Task DisputTerritoryTutorial::MainProcess() {
  if (!CanStart() || !MainMainHUD::Instance) {
    Abort();
    co_return;
  }
  // The flag is shared with the callback because Hide may report back after this coroutine is
  // gone; a captured local would then be a dead reference.
  auto hidden = std::make_shared<bool>(false);
  MainMainHUD::Instance->Hide([hidden] { *hidden = true; });
  eng::WaitUntil hiding([hidden] { return *hidden; });
  co_await hiding;
  // With the HUD hidden no window should remain, so a count above zero means another one opened
  // during the wait.
  if (AbstractWindow::CurrentWindowsCount() > 0) {
    Abort();
    co_return;
  }
  co_await eng::WaitForSeconds(1);
  co_await CuratorMessage(eng::Localization::Get("tutorial_8_1_curator_value"), Curator::Type_2);
  co_await SaveStep(1);
  // Taken once, so both highlights mark the same cells even if disputes change in between; MoveCam
  // reads them afresh.
  const std::vector<eng::Vector3> cells = MyDisputedCells();
  Highlight(cells);
  co_await eng::WaitForSeconds(2);
  co_await CuratorMessage(eng::Localization::Get("tutorial_8_2_curator_value"), kLowered, Curator::Type_2, 0.5f, "");
  co_await SaveStep(2);
  Highlight(cells);
  co_await eng::WaitForSeconds(2);
  co_await CuratorMessage(eng::Localization::Get("tutorial_8_3_curator_value"), Curator::Type_2);
  co_await SaveStep(kLastStep);
  co_await SaveStep(GetStep());
  if (!AbstractWindow::ContainsType<MainMainHUD>()) MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  Succeed();
}

// The loop has no exit of its own and relies on the run's end to stop it. When no cell is left,
// the camera is simply not moved.
eng::Task DisputTerritoryTutorial::MoveCam() {
  while (true) {
    const std::vector<eng::Vector3> cells = MyDisputedCells();
    if (!cells.empty()) FocusCamera(cells.front());
    co_await eng::WaitForSeconds(0.1f);
  }
}

eng::Task DisputTerritoryTutorial::CheckIsAllGood() {
  // The HUD is not in the permitted list, so the watch starts late to give it time to hide.
  co_await eng::WaitForSeconds(2);
  while (!AbstractWindow::ExtainsType<TutorPopUpCurator>()) co_await eng::NextFrame();
  Abort();
}
