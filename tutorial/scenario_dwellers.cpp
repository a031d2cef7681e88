#include "tutorial/scenario_dwellers.h"

#include <memory>
#include <optional>

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/build_controller.h"
#include "game/building_extentions.h"
#include "game/builds_controller.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "hud/second_perking_ui.h"
#include "tutorial/hand_points.h"
#include "tutorial/helper_controller.h"
#include "tutorial/marker_search.h"
#include "tutorial/open_window.h"
#include "tutorial/tutor_pop_up_mask.h"
#include "world/build_point.h"

namespace {
using Curator = TutorPopUpCurator::CuratorType;
constexpr eng::Vector3 kAbovePanel{0, 110, 0};

bool LacksSupplier(const BuildsController::Build& record) {
  const auto& needs = record.perksProduce.negative;
  return !needs.empty() && !needs.front().opponentBuildId.IsSet();
}

eng::ui::RectTransform* PanelArea(eng::ui::RectTransform* (MainPerkingHUD::*area)() const) {
  return MainPerkingHUD::Instance ? (MainPerkingHUD::Instance.get()->*area)() : nullptr;
}

// Only the building panel is open (the HUD beneath it and the tutorial's own overlays aside).
bool OnlyBuildingPanel() {
  return AbstractWindow::ContainsType<MainPerkingHUD>() &&
         !AbstractWindow::ExtainsType<MainPerkingHUD, MainMainHUD, TutorPopUpCurator, TutorPopUpMask, TutorPopUpGesture>();
}
}  // namespace

void ScenarioDwellers::StartTutorialProcess(Callback, Callback) {
  AddCoroutine(MainProcess());
  // A search without a building to ask about ends the unit inside this call.
  if (IsRunNow()) AddCoroutine(Watcher());
}

void ScenarioDwellers::OnKillProcess() {
  if (TutorPopUpGesture::Instance) TutorPopUpGesture::Instance->Hide();
  if (TutorPopUpMask* mask = OpenWindow<TutorPopUpMask>()) mask->Hide();
  if (TutorPopUpCurator::Instance) TutorPopUpCurator::Instance->Hide();
}

bool ScenarioDwellers::NoAlliance() {
  BuildPoint* selected = BuildPoint::SelectedBuildedBuild.get();
  if (!selected) return false;
  const std::string id = selected->GetBuildInstanceItemId(false);
  if (id.empty()) return false;
  const BuildsController::Build* record = BuildsController::AllBuilds.Find(id);
  return record && LacksSupplier(*record);
}

BuildingMarker* ScenarioDwellers::GetNoAllianceMarker(const std::vector<std::string>& buildsToAlliance) {
  return FirstMarkerOfKind(BuildingMarker::ActualType::NoAlliance, &buildsToAlliance);
}

eng::Task ScenarioDwellers::FindNoAllianceBuildsWithVariants(std::function<void(std::vector<std::string>)> resultBuilds) {
  const LiveMap<BuildsController::Build> own = BuildsController::OnlyMyBuilds;
  std::vector<std::string> result;
  for (const auto& [id, record] : own) {
    if (BuildingExtentions::IsInBuilding(record) || BuildingExtentions::IsInDestroying(record)) continue;
    if (!LacksSupplier(record)) continue;
    auto answered = std::make_shared<bool>(false);
    auto offered = std::make_shared<bool>(false);
    BuildController::PerkConnectios(
        std::string(record.perksProduce.negative.front().perkId.Text()), LoginController::LoginResponse.data.regionId,
        [answered, offered](const BuildController::PerkConnectionsResponse& reply) {
          *offered = !reply.data.connections.empty();
          *answered = true;
        },
        [answered] { *answered = true; }, true);
    eng::Task wait = WaitForReply([answered] { return *answered; }, "the supplier query of building " + id);
    co_await std::move(wait);
    if (*offered) result.push_back(id);
    eng::Log::Debug("Tutorial: supplier search checked building " + id);
    co_await eng::WaitForSeconds(kSearchPause);
  }
  eng::Log::Debug("Tutorial: supplier search found " + std::to_string(result.size()) + " building(s)");
  resultBuilds(std::move(result));
}

eng::Task ScenarioDwellers::WaitForSupplier() {
  const float since = eng::Time::time();
  while (NoAlliance() && eng::Time::time() - since < kSupplierWait) co_await eng::NextFrame();
}

eng::Task ScenarioDwellers::MainProcess() {
  auto found = std::make_shared<std::optional<std::vector<std::string>>>();
  eng::Task search = FindNoAllianceBuildsWithVariants([found](std::vector<std::string> builds) { *found = std::move(builds); });
  co_await std::move(search);
  const std::vector<std::string> candidates = found->value_or(std::vector<std::string>{});
  bool failed = candidates.empty();
  if (!failed) co_await PointAtCandidate(candidates, failed);
  if (!failed) co_await BuildingPanelStep(failed);
  if (!failed) co_await NeedPanelStep(failed);
  if (!failed) co_await ClosingStep();
  if (failed || !IsIComplete()) {
    KillProcess();
    co_return;
  }
  Succeed();
}

eng::Task ScenarioDwellers::PointAtCandidate(const std::vector<std::string>& candidates, bool& failed) {
  while (AbstractWindow::ContainsType<MainMainHUD>() && !AbstractWindow::ContainsType<MainPerkingHUD>()) {
    BuildingMarker* marker = GetNoAllianceMarker(candidates);
    if (!marker) {
      failed = true;
      co_return;
    }
    HelperController::SetHandPosition(marker->transform()->position(), true, HelperController::Gesture::tap);
    co_await eng::NextFrame();
  }
}

eng::Task ScenarioDwellers::BuildingPanelStep(bool& failed) {
  co_await eng::WaitForSeconds(0.5f);
  if (!OnlyBuildingPanel()) {
    failed = true;
    co_return;
  }
  if (!NoAlliance()) co_return;
  if (GetStep() == 0) {
    co_await CuratorMessage(eng::Localization::Get("tutorial_4_step_1_curator_value"), kAbovePanel, Curator::Type_2, 0.5f, "");
    co_await ShowMask(PanelArea(&MainPerkingHUD::GetLeaversArea), true, false);
    co_await CuratorMessage(eng::Localization::Get("tutorial_4_step_1b_curator_value"), kAbovePanel, Curator::Type_2, 0, "");
    co_await ShowMask(PanelArea(&MainPerkingHUD::GetGoodPersArea), true, false);
    co_await CuratorMessage(eng::Localization::Get("tutorial_4_step_2_curator_value"), kAbovePanel, Curator::Type_0, 0, "");
    co_await HideMask();
  }
  while (AbstractWindow::ContainsType<MainPerkingHUD>() && !AbstractWindow::ContainsType<SecondPerkingUI>()) {
    if (eng::ui::RectTransform* needs = PanelArea(&MainPerkingHUD::GetBadPersArea)) PointHandAt(needs->gameObject());
    co_await eng::NextFrame();
  }
  co_await eng::WaitForSeconds(1);
  if (AbstractWindow::ContainsType<SecondPerkingUI>()) co_await SaveStep(1);
}

eng::Task ScenarioDwellers::NeedPanelStep(bool& failed) {
  if (GetStep() != 1) co_return;
  if (!AbstractWindow::ContainsType<SecondPerkingUI>()) {
    failed = true;
    co_return;
  }
  co_await CuratorMessage(eng::Localization::Get("tutorial_4_step_3_curator_value"), {0, 0, 0}, Curator::Type_0, 0.5f, "");
  co_await ShowGesture(eng::Localization::Get("tutorial_4_step_4_text_value"));
  // Until the player taps a supplier row (the create-alliance dialog opens) or closes the need panel.
  while (!AbstractWindow::ContainsType<PopUpCreateAllianceDialog>()) {
    SecondPerkingUI* needs = OpenWindow<SecondPerkingUI>();
    if (!needs) break;
    eng::GameObject* row = needs->GetPerkingArea(true, true);
    if (!row) {
      failed = true;
      co_return;
    }
    PointHandAt(row);
    co_await eng::NextFrame();
  }
  co_await HideGesture();
  while (PopUpCreateAllianceDialog* dialog = OpenWindow<PopUpCreateAllianceDialog>()) {
    if (eng::ui::Button* create = dialog->GetAllianceButton()) PointHandAt(create->gameObject());
    co_await eng::NextFrame();
  }
  co_await WaitForSupplier();
  if (NoAlliance()) co_return;
  co_await SaveStep(2);
  if (SecondPerkingUI* needs = OpenWindow<SecondPerkingUI>()) {
    auto hidden = std::make_shared<bool>(false);
    needs->Hide([hidden] { *hidden = true; });
    eng::WaitUntil hiding([hidden] { return *hidden; });
    co_await hiding;
  }
}

eng::Task ScenarioDwellers::ClosingStep() {
  if (GetStep() != 2 || NoAlliance()) co_return;
  while (!AbstractWindow::ContainsType<MainPerkingHUD>()) co_await eng::NextFrame();
  co_await ShowMask(PanelArea(&MainPerkingHUD::GetGoodPersArea), true, false);
  co_await CuratorMessage(eng::Localization::Get("tutorial_4_step_5_curator_value"), kAbovePanel, Curator::Type_1, 0, "");
  co_await CuratorMessage(eng::Localization::Get("tutorial_4_step_6_curator_value"), {0, 0, 0}, Curator::Type_0, 0, "");
  co_await HideMask();
  co_await SaveStep(kLastStep);
}

eng::Task ScenarioDwellers::Watcher() {
  co_await eng::WaitFrames(3);
  while (!AbstractWindow::ExtainsType<MainPerkingHUD, SecondPerkingUI, PopUpCreateAllianceDialog, TutorPopUpCurator,
                                      TutorPopUpMask, TutorPopUpGesture, MainMainHUD>())
    co_await eng::NextFrame();
  KillProcess();
}
