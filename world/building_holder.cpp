/*
 * Switches a building model between its finished object and temporary pieces placed over its
 * footprint. SetBuildingProcess compares the requested state with the last one and acts only on a
 * change, so repeating a state respawns nothing and replays no sound. Construction and demolition
 * pieces share one list, which is emptied before each fill. Apart from that, Start launches a
 * coroutine that sets the marker's visibility once the network is ready.
 */
#include "world/building_holder.h"

#include "ambience/shared_sound_controller.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/building_state_generator.h"
#include "world/house_cell.h"

namespace {
bool IsPlayer(const std::string& ownerId) { return ownerId == LoginController::GetUserId(); }
void PlayStartBuilding() {
  if (SharedSoundController::Instance) SharedSoundController::Instance->PlayStartBuilding();
}
}  // namespace

void BuildingHolder::SetBuildingProcess(BuildingState state, const std::string& ownerId) {
  if (_readyState) {
    const bool ready = state == BuildingState::Ready;
    // The object's own active flag serves as the memory of the last state, so the end sound plays
    // only when it turns from hidden to shown.
    if (_readyState->activeSelf() != ready) {
      _readyState->SetActive(ready);
      if (ready && IsPlayer(ownerId) && SharedSoundController::Instance) SharedSoundController::Instance->PlayEndBuilding();
    }
  }
  const bool building = state == BuildingState::Building;
  if (building != wasBuilding) {
    wasBuilding = building;
    SpawnObjectsInCells(GetBuildingPrefab(), building);
    if (building && IsPlayer(ownerId)) PlayStartBuilding();
  }
  const bool removing = state == BuildingState::Removing;
  if (removing != wasRemoving) {
    wasRemoving = removing;
    SpawnObjectsInCells(GetRemovingPrefab(), removing);
    if (removing && IsPlayer(ownerId)) PlayStartBuilding();
  }
}

void BuildingHolder::SpawnObjectsInCells(const eng::Template* tpl, bool needBuild) {
  // Clearing comes before the early return because a call with needBuild false is how the pieces
  // are taken down when work ends.
  ClearRebuildObjects();
  if (!needBuild || !tpl) return;
  HouseCell* cell = GetHouseCell();
  // Without a HouseCell a single piece stands at the holder's own position. A footprint of four
  // cells gives four pieces, and each generator gets all four points plus its own index, 0 to 3.
  std::vector<eng::Vector3> points =
      cell ? cell->WorldCheckPointsRelativeTo(cell->transform()) : std::vector<eng::Vector3>{transform()->position()};
  for (size_t i = 0; i < points.size(); ++i) {
    eng::GameObject* piece = eng::Instantiate(*tpl, points[i], eng::Quaternion::identity(), transform());
    if (auto* generator = piece->GetComponent<BuildingStateGenerator>())
      generator->Generate(points, static_cast<int>(i), HouseCell::CellScale);
    _rebuildObjects.emplace_back(piece);
  }
}

void BuildingHolder::ClearRebuildObjects() {
  for (auto& piece : _rebuildObjects)
    if (piece) eng::Destroy(piece.get());
  _rebuildObjects.clear();
}

const eng::Template* BuildingHolder::GetBuildingPrefab() {
  // The cache is static, so all holders share one load. A failed load stays null and is tried
  // again on the next call.
  if (!_buildingPrefab) _buildingPrefab = eng::Resources::Load(BuildingStatePath);
  return _buildingPrefab;
}

const eng::Template* BuildingHolder::GetRemovingPrefab() {
  if (!_removingPrefab) _removingPrefab = eng::Resources::Load(RemovingStatePath);
  return _removingPrefab;
}

HouseCell* BuildingHolder::GetHouseCell() {
  if (!_houseCell) _houseCell = gameObject()->GetComponentInChildren<HouseCell>(true);
  return _houseCell;
}

void BuildingHolder::Start() { StartCoroutine(MarkerVisibilityAfterInit()); }

eng::Task BuildingHolder::MarkerVisibilityAfterInit() {
  _rootBuildPoint = gameObject()->GetComponentInParent<BuildPoint>();
  // The marker is looked for from the plot downwards, since it need not be inside the building
  // model.
  if (_rootBuildPoint) _buildingMarker = _rootBuildPoint->gameObject()->GetComponentInChildren<BuildingMarker>(true);
  while (!NetworkController::IsAlreadyInit()) co_await eng::NextFrame();
  if (!_buildingMarker || !_rootBuildPoint) co_return;
  // Decided once, after the wait: a later change of owner or raid state is not followed here.
  _buildingMarker->gameObject()->SetActive(_rootBuildPoint->GetOwnerId() == LoginController::GetUserId() ||
                                           _rootBuildPoint->IsBuildPointRaidableByClient());
}
