/*
 * Guides the player through buying goods for one of their buildings, either as a saved scenario or
 * as a repeatable hint. CanStart keeps a background search going that fills _badBuilds, and a run
 * uses the first entry. StartTutorialProcess adds three coroutines: MainProcess walks the steps,
 * while WindowsWatcher and CandidateRecheck kill the run when the windows, the selected building
 * or the candidate no longer fit. The building, need and product steps each wait for the next
 * window to open, and a step that finds its own window missing returns at once.
 */
#include "tutorial/buy_products_tutorial.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "core/account/login_controller.h"
#include "core/util/extentions.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/build_controller.h"
#include "game/builds_controller.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/pop_up_perk_purchase_dialog.h"
#include "hud/second_perking_ui.h"
#include "tutorial/camera_focus.h"
#include "tutorial/hand_points.h"
#include "tutorial/helper_controller.h"
#include "tutorial/overlay_cleanup.h"
#include "world/build_point.h"

namespace {
using Curator = TutorPopUpCurator::CuratorType;

bool RightWindows() {
  return !AbstractWindow::ExtainsType<TutorPopUpCurator, MainMainHUD, MainPerkingHUD, SecondPerkingUI, PopUpPerkPurchaseDialog>();
}

template <class T>
bool Open() {
  return AbstractWindow::ContainsType<T>();
}

std::string Bool(bool value) { return value ? "True" : "False"; }
}  // namespace

int BuyProductsTutorial::GetPriority() {
  if (!_tutorialMode) return _nonTutorialPriority;
  return IsIComplete() ? -1 : INT_MAX;
}

bool BuyProductsTutorial::CanStart() {
  const bool blocked = _tutorialMode ? IsIComplete() : AbstractWindow::IsSomethingChangedInTime(_nonTutorialCalmTime);
  // Starting the search is a side effect of being asked, and it comes before the other conditions
  // so that candidates are gathered even while those still fail. The answer below uses the list of
  // the last finished search.
  if (!blocked && !IsSearching()) _searchProcess = StartCoroutine(SearchProcess());
  return !blocked && TimeBetweenSelfCall() && IsScenario3Complete() && TimeHasPassed() &&
         Permissions::HavePermission(PermissionType::BuyProducts) && !_badBuilds.empty() && RightWindows();
}

void BuyProductsTutorial::StartTutorialProcess(Callback, Callback) {
  AddCoroutine(MainProcess());
  AddCoroutine(WindowsWatcher());
  AddCoroutine(CandidateRecheck());
}

void BuyProductsTutorial::OnKillProcess() { HideTutorialOverlays(); }

bool BuyProductsTutorial::SelectedRightHouse() const {
  BuildPoint* selected = BuildPoint::SelectedBuildedBuild.get();
  if (!selected) return true;
  return std::ranges::find(_badBuilds, selected->GetBuildInstanceItemId(false)) != _badBuilds.end();
}

eng::Task BuyProductsTutorial::CheckBuild(std::string buildId, Callback success, Callback ignore) {
  const BuildsController::Build* record = BuildsController::OnlyMyBuilds.Find(buildId);
  if (!record || record->perksProduce.negative.empty()) {
    Call(ignore);
    co_return;
  }
  // The need is read in full before the wait: required and full are plain copies, so the record is
  // not touched after the reply, when it may have changed. With opponentPerkCount 5 and
  // opponentPerkCountBought 3, 5 - 3 = 2 leaves something to buy; with 5 and 5 the building is
  // ignored whatever the stock.
  const auto& need = record->perksProduce.negative.front();
  const bool required = need.opponentPerkCount - need.opponentPerkCountBought > 0;
  const bool full = need.progress == 100;
  // Shared flags, because the callbacks may run after the wait has timed out and this coroutine
  // has ended; locals captured by reference would dangle then.
  auto answered = std::make_shared<bool>(false);
  auto inStock = std::make_shared<bool>(false);
  BuildController::PerkConnectios(
      std::string(need.perkId.Text()), LoginController::LoginResponse.data.regionId,
      [answered, inStock](const BuildController::PerkConnectionsResponse& reply) {
        for (const auto& connection : reply.data.connections) {
          const auto* line = BuildsController::AllPositivePerks.Find(std::string(connection._id.Text()));
          if (line && line->producedCount != 0) *inStock = true;
        }
        *answered = true;
      },
      [answered] { *answered = true; }, true);
  eng::Task wait = WaitForReply([answered] { return *answered; }, "the supplier query of building " + buildId);
  co_await std::move(wait);
  Call(required && full && *inStock ? success : ignore);
}

eng::Task BuyProductsTutorial::SearchProcess() {
  // The list is built aside and moved in at the end, so readers see the old candidates in full
  // until the new search is complete.
  auto result = std::make_shared<std::vector<std::string>>();
  std::vector<std::string> ids;
  // Ids are copied first since the buildings may change during the waits below, which could upset
  // an iterator into the map.
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds) ids.push_back(id);
  for (const std::string& id : ids) {
    eng::Task check = CheckBuild(id, [result, id] { result->push_back(id); }, {});
    co_await std::move(check);
    co_await eng::WaitForSeconds(kSearchPause);
  }
  _badBuilds = std::move(*result);
}

eng::Task BuyProductsTutorial::Save(int step) {
  if (_tutorialMode) co_await SaveStep(step);
}

eng::Task BuyProductsTutorial::MainProcess() {
  co_await eng::NextFrame();
  if (_tutorialMode) co_await IntroductionStep();
  co_await BuildingStep();
  co_await NeedsStep();
  co_await BuyProductsStep();
  if (_tutorialMode) co_await ExplainStep();
  co_await BuyStep();
  bool finished = false;
  if (_tutorialMode) co_await ClosingStep(finished);
  // Only a closing message that was shown and saved counts as success; hint mode has no closing
  // step, so it ends through KillProcess even after a purchase.
  if (finished) {
    Succeed();
    co_return;
  }
  KillProcess();
}

eng::Task BuyProductsTutorial::IntroductionStep() {
  if (Done(1) || AbstractWindow::ExtainsType<MainMainHUD>()) co_return;
  co_await CuratorMessage(eng::Localization::Get("tutorial_11_1_curator_value"), Curator::Type_2);
  co_await Save(1);
}

eng::Task BuyProductsTutorial::BuildingStep() {
  if (Done(2) || _badBuilds.empty()) co_return;
  eng::Handle<BuildPoint> point(BuildPoint::GetBuildPointByBuildInstanceId(_badBuilds.front()));
  if (!point) co_return;
  while (!Open<MainPerkingHUD>() && point) {
    const eng::Vector3 position = point->transform()->position();
    HelperController::SetHandPosition(position, true, HelperController::Gesture::longTap);
    // Tutorial mode recentres the camera on every frame of this step; a hint leaves the camera to
    // the player.
    if (_tutorialMode) FocusCamera(position);
    co_await eng::NextFrame();
  }
  // The step is stored only for a candidate: opening another building's panel also ends the loop
  // but must not count.
  if (Open<MainPerkingHUD>() && SelectedRightHouse()) co_await Save(2);
}

eng::Task BuyProductsTutorial::NeedsStep() {
  if (Done(3) || !Open<MainPerkingHUD>()) co_return;
  while (!Open<SecondPerkingUI>() && Open<MainPerkingHUD>()) {
    BuildPoint* selected = BuildPoint::SelectedBuildedBuild.get();
    // Stricter than SelectedRightHouse, which accepts having no selection: here the panel is open,
    // so a missing selection ends the run too.
    if (!selected || std::ranges::find(_badBuilds, selected->GetBuildInstanceItemId(false)) == _badBuilds.end()) {
      KillProcess();
      co_return;
    }
    if (MainPerkingHUD::Instance && MainPerkingHUD::Instance->GetBadPersArea())
      PointHandAt(MainPerkingHUD::Instance->GetBadPersArea()->gameObject());
    co_await eng::NextFrame();
  }
  if (Open<SecondPerkingUI>()) co_await Save(3);
}

eng::Task BuyProductsTutorial::BuyProductsStep() {
  if (Done(4) || !Open<SecondPerkingUI>()) co_return;
  while (!Open<PopUpPerkPurchaseDialog>() && Open<SecondPerkingUI>()) {
    if (SecondPerkingUI::Instance && SecondPerkingUI::Instance->GetBuyProductsButton())
      HelperController::SetHandPosition(Extentions::TrueCenter(SecondPerkingUI::Instance->GetBuyProductsButton()), false,
                                        HelperController::Gesture::tap);
    co_await eng::NextFrame();
  }
  if (Open<PopUpPerkPurchaseDialog>()) co_await Save(4);
}

eng::Task BuyProductsTutorial::ExplainStep() {
  if (Done(5) || !Open<PopUpPerkPurchaseDialog>()) co_return;
  co_await CuratorMessage(eng::Localization::Get("tutorial_11_2_curator_value"), Curator::Type_2);
  co_await Save(5);
}

eng::Task BuyProductsTutorial::BuyStep() {
  if (Done(6) || !PopUpPerkPurchaseDialog::Instance || !PopUpPerkPurchaseDialog::Instance->GetBuyButton()) co_return;
  // Set by the button's listener, so a tap still counts when the dialog closes before the next
  // frame's test.
  auto clicked = std::make_shared<bool>(false);
  PopUpPerkPurchaseDialog::Instance->GetBuyButton()->onClick.AddListener([clicked] { *clicked = true; });
  while (Open<PopUpPerkPurchaseDialog>() && !*clicked) {
    if (PopUpPerkPurchaseDialog::Instance && PopUpPerkPurchaseDialog::Instance->GetBuyButton())
      PointHandAt(PopUpPerkPurchaseDialog::Instance->GetBuyButton()->gameObject());
    co_await eng::NextFrame();
  }
  if (*clicked) co_await Save(6);
}

eng::Task BuyProductsTutorial::ClosingStep(bool& finished) {
  // Step 5 is accepted as well as 6, so a player who closes the dialog without buying still gets
  // the closing message and completes the scenario.
  if (GetStep() != 5 && GetStep() != 6) co_return;
  while (Open<PopUpPerkPurchaseDialog>()) co_await eng::NextFrame();
  if (TutorPopUpCurator::Instance) co_return;
  co_await CuratorMessage(eng::Localization::Get("tutorial_11_3_curator_value"), Curator::Type_2);
  co_await SaveStep(kLastStep);
  finished = true;
}

eng::Task BuyProductsTutorial::WindowsWatcher() {
  co_await eng::NextFrame();
  while (true) {
    if (!IsRunNow()) {
      eng::Log::Error("wtf");
      co_return;
    }
    const bool house = SelectedRightHouse(), windows = RightWindows(), candidates = !_badBuilds.empty();
    if (!house || !windows || !candidates) {
      eng::Log::Info("selectedRightHouse " + Bool(house) + "rightWindows" + Bool(windows) + "_badBuilds.Count" +
                     Bool(candidates) + " " + std::to_string(eng::Time::time()));
      KillProcess();
      co_return;
    }
    co_await eng::NextFrame();
  }
}

eng::Task BuyProductsTutorial::CandidateRecheck() {
  co_await eng::WaitFrames(2);
  while (true) {
    // An empty list is left to WindowsWatcher, which kills the run for it; front() must not be
    // called on an empty vector.
    if (_badBuilds.empty()) {
      co_await eng::NextFrame();
      continue;
    }
    auto ignored = std::make_shared<bool>(false);
    eng::Task check = CheckBuild(_badBuilds.front(), {}, [ignored] { *ignored = true; });
    co_await std::move(check);
    // A refused or unanswered query also lands in ignore, so one lost reply ends the run.
    if (*ignored) {
      KillProcess();
      co_return;
    }
    co_await eng::NextFrame();
  }
}
