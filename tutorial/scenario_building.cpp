#include "tutorial/scenario_building.h"

#include <algorithm>

#include "core/account/login_controller.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/builds_controller.h"
#include "hud/building_hud_unit.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "tutorial/hand_points.h"
#include "world/build_point.h"
#include "world/builder.h"
#include "world/cam_mover.h"

void ScenarioBuilding::StartTutorialProcess(Callback, Callback) {
  // Owned by the unit: a scene that goes while the unit runs takes the listener with it.
  AbstractWindow::OnWindowShow.Add(this, [this](AbstractWindow* window) { OnShopOpened(window); });
  if (CamMover::Instance) CamMover::Instance->GoToMyStreet();
  MainMainHUD::SetMainHudCondition("Scenario_2_0");
  Permissions::SetPermission(PermissionType::PremiumShop, false);
  AddCoroutine(CheckProcess());
  AddCoroutine(BuildButtonHand());
  AddCoroutine(CameraFollower());
}

void ScenarioBuilding::OnKillProcess() {
  AbstractWindow::OnWindowShow.Remove(this);
  MainMainHUD::SetMainHudCondition(std::nullopt);
  Permissions::SetPermission(PermissionType::PremiumShop, true);
  ClearPrebuilds();
}

void ScenarioBuilding::OnShopOpened(AbstractWindow* window) {
  if (auto* store = dynamic_cast<MainBuildingHUD*>(window)) store->SetFirstBuilds(_needToDisplayInShop, true, true);
}

void ScenarioBuilding::ClearPrebuilds() {
  for (auto& [type, ghost] : _spawnedPrebuilds)
    if (ghost) eng::Destroy(ghost.get());
  _spawnedPrebuilds.clear();
}

const eng::Template* ScenarioBuilding::PrebuildOf(const std::string& typeId) const {
  auto it = std::find(_buildsToBuild.begin(), _buildsToBuild.end(), typeId);
  const size_t index = it == _buildsToBuild.end() ? 0 : static_cast<size_t>(it - _buildsToBuild.begin());
  return index < _prebuilds.size() ? eng::Resources::Load(_prebuilds[index]) : nullptr;
}

void ScenarioBuilding::UpdatePrebuilds() {
  ClearPrebuilds();
  auto points = BuildPoint::BuildPointsByOwnerId.find(LoginController::GetUserId());
  if (points == BuildPoint::BuildPointsByOwnerId.end()) return;
  size_t placed = 0;
  for (const eng::Handle<BuildPoint>& handle : points->second) {
    if (placed >= _needToDisplayInShop.size()) break;
    BuildPoint* point = handle.get();
    if (!point || point->IsRent() || point->IsDisput() || !point->IsEmpty(false) || !point->IsProtected()) continue;
    const std::string& type = _needToDisplayInShop[placed++];
    if (const eng::Template* ghost = PrebuildOf(type)) {
      eng::Transform* at = point->transform();
      _spawnedPrebuilds[type] = eng::Instantiate(*ghost, at->position(), at->rotation());
    }
  }
}

eng::Task ScenarioBuilding::CheckProcess() {
  while (true) {
    std::vector<std::string> missing = _buildsToBuild;
    size_t built = 0;
    for (const auto& [id, record] : BuildsController::OnlyMyBuilds) {
      if (missing.empty()) break;
      auto it = std::find(missing.begin(), missing.end(), std::string(record.typeId.Text()));
      if (it == missing.end()) continue;
      missing.erase(it);
      ++built;
    }
    _needToDisplayInShop = std::move(missing);
    UpdatePrebuilds();
    if (built >= _buildsToBuild.size()) break;
    co_await eng::NextFrame();
  }
  co_await SaveStep(kLastStep);
  Succeed();
}

eng::Task ScenarioBuilding::BuildButtonHand() {
  while (true) {
    if (AbstractWindow::ContainsType<MainMainHUD>() && MainMainHUD::Instance && MainMainHUD::Instance->GetBuildButton())
      PointHandAt(MainMainHUD::Instance->GetBuildButton()->gameObject());
    co_await eng::NextFrame();
  }
}

eng::Task ScenarioBuilding::CameraFollower() {
  std::string remembered;
  while (true) {
    std::string centred;
    MainBuildingHUD* store = nullptr;
    if (AbstractWindow::GetWindowByType(store))
      if (BuildingHUDUnit* card = store->GetCurrentBuildUnit()) centred = card->GetCatalogItem()._id.Text();
    auto ghost = _spawnedPrebuilds.find(centred);
    if (!centred.empty() && centred != remembered && ghost != _spawnedPrebuilds.end() && ghost->second &&
        Builder::Instance)
      Builder::Instance->FindNearestPoint(ghost->second->transform()->position());
    remembered = centred;
    co_await eng::NextFrame();
  }
}
