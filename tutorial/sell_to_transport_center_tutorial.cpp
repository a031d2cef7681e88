/*
 * Leads the player through selling goods from a full warehouse with three coroutines that run side
 * by side. MainProcess shows the messages and the pointing hand and saves progress, MoveCam keeps
 * the camera on the full marker, and CheckIsAllGood ends the run when the situation no longer
 * fits. They share no variables; each looks up the full marker itself through GetFullStore.
 */
#include "tutorial/sell_to_transport_center_tutorial.h"

#include "core/ui/main_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "hud/main_main_hud.h"
#include "tutorial/camera_focus.h"
#include "tutorial/helper_controller.h"
#include "tutorial/marker_search.h"
#include "tutorial/overlay_cleanup.h"

namespace {
using Curator = TutorPopUpCurator::CuratorType;
constexpr auto kFull = BuildingMarker::ActualType::FullProducts;
}  // namespace

bool SellToTransportCenter_Tutorial::CanStart() {
  return GetFullStore() && TimeHasPassed() && !AbstractWindow::ExtainsType<MainMainHUD>() && !IsIComplete() &&
         IsScenario3Complete() && !AbstractWindow::IsSomethingChangedInTime(kWindowCalmTime);
}

void SellToTransportCenter_Tutorial::StartTutorialProcess(Callback, Callback) {
  AddCoroutine(MainProcess());
  AddCoroutine(MoveCam());
  AddCoroutine(CheckIsAllGood());
}

void SellToTransportCenter_Tutorial::OnKillProcess() { HideTutorialOverlays(); }

BuildingMarker* SellToTransportCenter_Tutorial::GetFullStore() { return FirstMarkerOfKind(kFull); }

void SellToTransportCenter_Tutorial::Abort() {
  if (!MainLayerController::ActualWindow()) MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  KillProcess();
}

eng::Task SellToTransportCenter_Tutorial::MainProcess() {
  // The conditions are tested again here because the coroutine may be reached without the caller
  // having asked CanStart.
  if (!CanStart()) {
    Abort();
    co_return;
  }
  co_await eng::WaitForSeconds(1);
  if (GetStep() == 0) {
    co_await CuratorMessage(eng::Localization::Get("tutorial_10_1_curator_value"), Curator::Type_2);
    co_await SaveStep(1);
  }
  // Progress decides which messages are repeated: a run that begins with step 1 skips the first
  // message and shows the second, while one that begins with step 2 goes straight to the hand.
  if (GetStep() < 2) {
    co_await CuratorMessage(eng::Localization::Get("tutorial_10_2_curator_value"), Curator::Type_2);
    co_await SaveStep(2);
  }
  if (GetStep() > 2) {
    co_await SaveStep(GetStep());
    KillProcess();
    co_return;
  }
  eng::Handle<BuildingMarker> store(GetFullStore());
  if (!store) {
    KillProcess();
    co_return;
  }
  // The hand is placed anew each frame because MoveCam shifts the view under it. The loop ends
  // when the marker changes its type or disappears; only a changed marker counts as success, and a
  // vanished one aborts with the last step unsaved.
  while (store && store->GetActualType() == kFull) {
    HelperController::SetHandPosition(store->transform()->position(), true, HelperController::Gesture::tap);
    co_await eng::NextFrame();
  }
  if (!store) {
    Abort();
    co_return;
  }
  co_await SaveStep(kLastStep);
  Succeed();
}

// Has no exit of its own, so it runs until it is stopped from outside. The marker is searched for
// on each pass, so a new first marker draws the camera over.
eng::Task SellToTransportCenter_Tutorial::MoveCam() {
  while (true) {
    if (BuildingMarker* store = GetFullStore()) FocusCamera(store->transform()->position());
    co_await eng::WaitForSeconds(0.1f);
  }
}

eng::Task SellToTransportCenter_Tutorial::CheckIsAllGood() {
  co_await eng::WaitForSeconds(1);
  while (!AbstractWindow::ExtainsType<MainMainHUD, TutorPopUpCurator>() && GetFullStore())
    co_await eng::WaitForSeconds(0.3f);
  Abort();
}
