/*
 * Leads the player by a pointing hand from a building on the map, through the perking windows, to
 * the button that creates an alliance. Walk is a coroutine that handles one window at a time: it
 * remembers the current window state, points every frame until that state changes, then checks
 * that the expected window is open. A wrong turn ends in Fail, and only a press of the final
 * button ends in Done. The building comes from FoundBuilds, which FoundOrSearch can also consult
 * beforehand.
 */
#include "tutorial/alliance_hint_tutorial.h"

#include "core/account/login_controller.h"
#include "core/ui/abstract_window.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "hud/second_perking_ui.h"
#include "tutorial/hand_points.h"
#include "tutorial/helper_controller.h"
#include "tutorial/root_tutorial_unit.h"
#include "world/build_point.h"

namespace {
bool Unchanged(const AbstractWindow::WindowsCondition& windows) { return AbstractWindow::CurrentCondition() == windows; }
}  // namespace

void AllianceHintTutorial::StartTutorialProcess(Callback OnDone, Callback OnFailed) {
  // Ends a search begun by FoundOrSearch and clears its handle before the hint starts, since Walk
  // runs its own search.
  StopCoroutine(_searchProcess);
  _searchProcess = {};
  WalkingHintUnit::StartTutorialProcess(std::move(OnDone), std::move(OnFailed));
}

bool AllianceHintTutorial::CalmHud() const {
  return !AbstractWindow::IsSomethingChangedInTime(_calmTime) && MainMainHUD::Instance &&
         AbstractWindow::CurrentWindowsCount() <= 1;
}

// Returns false while a search is still running, so a caller has to ask again later; the running
// check keeps repeated calls from starting a second search.
bool AllianceHintTutorial::FoundOrSearch() {
  if (!FoundBuilds().empty()) return true;
  if (!_searchProcess.IsRunning()) {
    eng::TaskHandle search = StartCoroutine(Search(false));
    // The handle is kept only if the search did not already finish inside StartCoroutine, which is
    // also why the builds are read again below.
    if (search.IsRunning()) _searchProcess = search;
  }
  return !FoundBuilds().empty();
}

eng::Task AllianceHintTutorial::QueryOffers(std::string perkId, std::string buildId,
                                            std::shared_ptr<std::vector<BuildController::Connection>> offers) {
  // The flag and the offers are shared with the callbacks, so a reply that arrives after this
  // coroutine has gone still writes to live memory.
  auto answered = std::make_shared<bool>(false);
  BuildController::PerkConnectios(
      std::move(perkId), LoginController::LoginResponse.data.regionId,
      [answered, offers](const BuildController::PerkConnectionsResponse& reply) {
        *offers = reply.data.connections;
        *answered = true;
      },
      [answered] { *answered = true; }, true);
  eng::Task wait = RootTutorialUnit::WaitForReply([answered] { return *answered; }, "the offers for building " + buildId);
  co_await std::move(wait);
}

eng::Task AllianceHintTutorial::Walk() {
  co_await Search(true);
  // Taken after the search: a quest card that starts the hint closes its window at once.
  AbstractWindow::WindowsCondition windows = AbstractWindow::CurrentCondition();
  const std::string goal = FoundBuilds().empty() ? std::string() : FoundBuilds().front();
  // With no build found the goal is empty and the handle null, which leads to Fail just below.
  eng::Handle<BuildPoint> point(goal.empty() ? nullptr : BuildPoint::GetBuildPointByBuildInstanceId(goal));
  if (!point) {
    Fail();
    co_return;
  }
  eng::Log::Info("Have goal, marker build on scene");
  auto goalSelected = [point] { return point && BuildPoint::SelectedBuildedBuild.get() == point.get(); };

  // A step whose window is already open is skipped, pause included.
  if (!AbstractWindow::ContainsType<MainPerkingHUD>()) {
    while (Unchanged(windows) && point) {
      HelperController::SetHandPosition(point->transform()->position(), true, HelperController::Gesture::longTap);
      co_await eng::NextFrame();
    }
    co_await eng::WaitForSeconds(kStepPause);
  }
  // The loop ends on any window change, not just the wanted one, so both the window and the
  // selected building are checked again.
  if (!AbstractWindow::ContainsType<MainPerkingHUD>() || !goalSelected()) {
    Fail();
    co_return;
  }
  eng::Log::Info("PerkingHud opened");

  if (!AbstractWindow::ContainsType<SecondPerkingUI>()) {
    // Taken anew because opening the previous window changed the state; the old snapshot would end
    // this loop at once.
    windows = AbstractWindow::CurrentCondition();
    while (Unchanged(windows) && goalSelected()) {
      if (MainPerkingHUD::Instance && MainPerkingHUD::Instance->GetBadPersArea())
        PointHandAt(MainPerkingHUD::Instance->GetBadPersArea()->gameObject());
      co_await eng::NextFrame();
    }
    co_await eng::WaitForSeconds(kStepPause);
  }
  if (!AbstractWindow::ContainsType<SecondPerkingUI>() || !goalSelected()) {
    Fail();
    co_return;
  }

  if (!AbstractWindow::ContainsType<PopUpCreateAllianceDialog>()) {
    windows = AbstractWindow::CurrentCondition();
    const std::pair<bool, bool> rows = RowKinds();
    while (Unchanged(windows)) {
      if (SecondPerkingUI::Instance) PointHandAt(SecondPerkingUI::Instance->GetPerkingArea(rows.first, rows.second));
      co_await eng::NextFrame();
    }
    co_await eng::WaitForSeconds(kStepPause);
  }
  if (!PopUpCreateAllianceDialog::Instance) {
    Fail();
    co_return;
  }
  eng::Log::Info("PopUpCreateAllianceDialog opened");
  eng::Handle<eng::ui::Button> create(PopUpCreateAllianceDialog::Instance->GetAllianceButton());
  // Shared with the listener, which may outlive this coroutine's frame.
  auto pressed = std::make_shared<bool>(false);
  if (create) create->onClick.AddListener([pressed] { *pressed = true; });
  windows = AbstractWindow::CurrentCondition();
  while (Unchanged(windows) && !*pressed) {
    if (create) PointHandAt(create->gameObject());
    co_await eng::NextFrame();
  }
  eng::Log::Info(std::string("Smth changed, allianceCreated= ") + (*pressed ? "True" : "False"));
  // The flag decides, not the window change: a dialog closed without a press fails, while a press
  // that also closes it still succeeds.
  if (*pressed)
    Done();
  else
    Fail();
}
