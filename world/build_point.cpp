#include "world/build_point.h"

#include <algorithm>

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/streets_controller.h"
#include "world/building_marker.h"
#include "world/house_cell.h"
#include "world/street_point.h"

void BuildPoint::ClearRegistries() {
  BuildPointsByOwnerId.clear();
  BuildPointsByBuildPosition.clear();
  SelectedFreeBuild = nullptr;
  SelectedBuildedBuild = nullptr;
}

void BuildPoint::Init(int, int y, const std::string& ownerId) {
  _ownerId = ownerId;
  if (_outline) _outline->SetEnabled(ownerId == LoginController::GetUserId());
  XCoord = 1;
  TrueYCoord = y;
  auto& list = BuildPointsByOwnerId[_ownerId];
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  _inOwnerList = true;
  ServerPosition key = GetServerPosition();
  auto taken = BuildPointsByBuildPosition.find(key);
  if (taken != BuildPointsByBuildPosition.end() && taken->second) {
    eng::Log::Error("Many buildpoints in " + std::to_string(key.x) + " " + std::to_string(key.y));
  } else {
    BuildPointsByBuildPosition.insert_or_assign(key, eng::Handle<BuildPoint>(this));
  }
  StreetsController::Street street;
  StreetId = StreetsController::GetStreetByOwnerId(_ownerId, street) ? street._id.Text() : std::string();
}

bool BuildPoint::Check() {
  eng::Vector3 origin = transform()->position() + eng::Vector3::up() * _checkHeight;
  bool hit = eng::Physics::Raycast(eng::Ray(origin, eng::Vector3::down()), _checkHeight * 2, _checkedLayers);
  if (hit) gameObject()->SetActive(false);
  return hit;
}

int BuildPoint::CrutchYCoord() const {
  if (TrueYCoord != 0) return TrueYCoord;
  StreetPoint* slot = nullptr;
  for (StreetPoint* s : StreetPoint::StreetPoints)
    if (s->GetOwnerId() == _ownerId) {
      slot = s;
      break;
    }
  return slot ? slot->BuildPointCount : 0;
}

BuildPoint::ServerPosition BuildPoint::GetServerPosition() const { return {_ownerId, XCoord, CrutchYCoord()}; }

BuildsController::Build::Position BuildPoint::GetBuildPointPosition() const {
  BuildsController::Build::Position position;
  position.x = 1;
  position.y = CrutchYCoord();
  return position;
}

std::string BuildPoint::GetBuildInstanceItemId(bool byHouseCell) const {
  if (!byHouseCell) return _buildedInstanceId;
  HouseCell* cell = HouseCell::GetInPos(transform()->position());
  if (!cell || !cell->MyBuildPoint) return {};
  return cell->MyBuildPoint->_buildedInstanceId;
}

int BuildPoint::GetBuildingAngle() const {
  const BuildsController::Build* build = BuildsController::AllBuilds.Find(_buildedInstanceId);
  if (!build) {
    eng::Log::Error("Failedto get building angle, there is no build");
    return 0;
  }
  return build->position.angle;
}

BuildPoint* BuildPoint::GetBuildPointByBuildInstanceId(const std::string& buildInstanceId) {
  for (auto& [owner, points] : BuildPointsByOwnerId)
    for (BuildPoint* point : points)
      if (point->_buildedInstanceId == buildInstanceId) return point;
  return nullptr;
}

BuildPoint* BuildPoint::GetBuildPointByOwnerAndPos(const std::string& owner, int x, int y) {
  auto it = BuildPointsByOwnerId.find(owner);
  if (it == BuildPointsByOwnerId.end()) return nullptr;
  for (BuildPoint* point : it->second) {
    auto position = point->GetBuildPointPosition();
    if (position.x == x && position.y == y) return point;
  }
  return nullptr;
}

BuildPoint* BuildPoint::GetFreeBuildNearestPoint(const std::optional<std::string>& ownerId, eng::Vector3 pointPos, float radius,
                                                 bool ignoreRent, bool ignoreDisput, bool ignoreNonTutor) {
  if (!ownerId) return nullptr;
  auto it = BuildPointsByOwnerId.find(*ownerId);
  if (it == BuildPointsByOwnerId.end()) return nullptr;
  BuildPoint* best = nullptr;
  float bestDistance = 0;
  for (BuildPoint* point : it->second) {
    if (!point->gameObject()->activeInHierarchy() || !point->IsEmpty(false)) continue;
    if (ignoreRent && point->_isRent) continue;
    if (ignoreDisput && point->IsBuildPointRaidable()) continue;
    if (ignoreNonTutor && !point->_tutorialPlaceble) continue;
    float distance = eng::Vector3::Distance(point->transform()->position(), pointPos);
    if (distance > radius) continue;
    if (!best || distance < bestDistance) {
      best = point;
      bestDistance = distance;
    }
  }
  return best;
}

BuildPoint* BuildPoint::GetBuildedBuildPoint(const BuildPoint* lastBuildPoint, bool isNext) {
  std::vector<BuildPoint*> candidates;
  const std::string me = LoginController::GetUserId();
  for (const auto& [id, build] : BuildsController::OnlyMyBuilds) {
    if (build.owner.Text() != me) continue;
    BuildPoint* point = GetBuildPointByBuildInstanceId(id);
    if (!point) continue;
    if (point->_buildingMarker && point->_buildingMarker->GetActualType() == BuildingMarker::ActualType::NeedActivation) continue;
    candidates.push_back(point);
  }
  if (candidates.empty()) return nullptr;
  size_t index = 0;
  if (lastBuildPoint)
    for (size_t i = 0; i < candidates.size(); ++i)
      if (candidates[i]->_buildedInstanceId == lastBuildPoint->_buildedInstanceId) {
        index = i;
        break;
      }
  size_t n = candidates.size();
  return candidates[isNext ? (index + 1) % n : (index + n - 1) % n];
}

bool BuildPoint::IsEmpty(bool onlyMyBuilds) const {
  if (onlyMyBuilds) return IsOriginForBuild();
  return !HouseCell::IsBusy(transform()->position());
}

bool BuildPoint::IsOriginForBuild() const { return _emptyBuild && _emptyBuild->activeSelf(); }

eng::Task BuildPoint::CheckOutlineAfterFrame() {
  co_await eng::NextFrame();
  if (_outline) _outline->gameObject()->SetActive(!HouseCell::IsBusy(transform()->position()));
}

void BuildPoint::HideOutline() {
  if (_outline) _outline->gameObject()->SetActive(false);
}

void BuildPoint::SetBuilded(std::string buildOwnerId, std::string buildedInstanceId, std::string buildedTypeId,
                            BuildingMarker* buildingMarker) {
  _buildOwnerId = std::move(buildOwnerId);
  _buildedInstanceId = std::move(buildedInstanceId);
  _buildedTypeId = std::move(buildedTypeId);
  _buildingMarker = buildingMarker;
}

void BuildPoint::OnEnable() {
  if (std::find(AllActiveBuildPoints.begin(), AllActiveBuildPoints.end(), this) == AllActiveBuildPoints.end())
    AllActiveBuildPoints.push_back(this);
  auto& cell = _buildpointCells[_cellKey()];
  if (std::find(cell.begin(), cell.end(), this) == cell.end()) cell.push_back(this);
}

void BuildPoint::OnDisable() {
  std::erase(AllActiveBuildPoints, this);
  auto it = _buildpointCells.find(_cellKey());
  if (it != _buildpointCells.end()) std::erase(it->second, this);
}

void BuildPoint::OnDestroy() {
  if (!_inOwnerList) return;
  auto it = BuildPointsByOwnerId.find(_ownerId);
  if (it == BuildPointsByOwnerId.end()) return;
  std::erase(it->second, this);
  if (it->second.empty()) BuildPointsByOwnerId.erase(it);
}
