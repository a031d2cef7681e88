// The cell-grid queries of BuildPoint.
#include <cmath>

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "world/build_point.h"
#include "world/house_cell.h"

// Floor keeps cells even across zero: x = -5 gives -0.17 and so cell -1, while a bare cast would
// put both -5 and 5 into cell 0. Height plays no part.
BuildPoint::CellKey BuildPoint::WorldPositionToCellKey(eng::Vector3 p) {
  return {static_cast<int>(std::floor(p.x / _buildPointScale)), static_cast<int>(std::floor(p.z / _buildPointScale))};
}

// Gives the low corner of the cell at height 0, not its centre: key (2, -1) becomes (60, 0, -30).
// Feeding the result back into WorldPositionToCellKey gives the same key.
eng::Vector3 BuildPoint::CellKeyToWorldPoint(CellKey key) { return {key.x * _buildPointScale, 0, key.z * _buildPointScale}; }

BuildPoint::CellKey BuildPoint::_cellKey() {
  // The key is worked out on the first call and then reused, so a point that moves afterwards
  // still answers with its earlier cell while the flag stays set.
  if (!_cellKeyCalculated) {
    _cellKeyValue = WorldPositionToCellKey(transform()->position());
    _cellKeyCalculated = true;
  }
  return _cellKeyValue;
}

// The first match in list order wins when an owner has several plots in the list. Entries are
// dereferenced unchecked, so the list must hold no null pointers.
BuildPoint* BuildPoint::FindOwnerBuildPoint(const std::string& ownerId, const std::vector<BuildPoint*>& list) {
  for (BuildPoint* point : list)
    if (point->_ownerId == ownerId) return point;
  return nullptr;
}

bool BuildPoint::ContainsOwnerBuildPoint(const std::string& ownerId, const std::vector<BuildPoint*>& list) {
  return FindOwnerBuildPoint(ownerId, list) != nullptr;
}

// Comparing with the first owner is enough: if nobody differs from it, there is one owner. Owners
// A, A give false and A, A, B give true; an unknown cell gives false.
bool BuildPoint::ContainsMoreThanOnePlayer(CellKey key) {
  auto it = _buildpointCells.find(key);
  if (it == _buildpointCells.end() || it->second.size() < 2) return false;
  const std::string& first = it->second.front()->_ownerId;
  for (BuildPoint* point : it->second)
    if (point->_ownerId != first) return true;
  return false;
}

// playerCount receives the number of plots in the cell, so two plots of one owner count as 2. It
// is set on both paths, to 0 for an unknown cell.
bool BuildPoint::ContainsPlayer(CellKey key, const std::string& userId, int& playerCount) {
  auto it = _buildpointCells.find(key);
  if (it == _buildpointCells.end()) {
    playerCount = 0;
    return false;
  }
  playerCount = static_cast<int>(it->second.size());
  return ContainsOwnerBuildPoint(userId, it->second);
}

bool BuildPoint::ContainsPlayer(CellKey key, const std::string& userId) {
  int count = 0;
  return ContainsPlayer(key, userId, count);
}

BuildPoint* BuildPoint::GetBuildPointByOwner(const std::string& ownerId, eng::Vector3 worldPosition) {
  auto it = _buildpointCells.find(WorldPositionToCellKey(worldPosition));
  return it == _buildpointCells.end() ? nullptr : FindOwnerBuildPoint(ownerId, it->second);
}

// Needs both a plot of this owner in the cell under the position and no house cell reported busy
// there.
bool BuildPoint::CanBuild(const std::string& ownerId, eng::Vector3 worldPosition) {
  return GetBuildPointByOwner(ownerId, worldPosition) && !HouseCell::IsBusy(worldPosition);
}

void BuildPoint::GetDisputePositionsSplit(const std::string& ownerId, std::vector<eng::Vector3>& ownerInclusive,
                                          std::vector<eng::Vector3>& ownerExclusive) {
  ownerInclusive.clear();
  ownerExclusive.clear();
  for (const auto& [key, points] : _buildpointCells) {
    if (!ContainsMoreThanOnePlayer(key)) continue;
    // The first plot's position stands for the whole cell. front() is valid because the owner
    // check above has already required at least two plots.
    eng::Vector3 position = points.front()->transform()->position();
    if (HouseCell::IsBusy(position)) continue;
    (ContainsOwnerBuildPoint(ownerId, points) ? ownerInclusive : ownerExclusive).push_back(position);
  }
}

// Selects by plot count alone: unlike GetDisputePositionsSplit, it compares no owners and keeps
// built-over cells.
std::vector<eng::Vector3> BuildPoint::GetAllDisputesPositions() {
  std::vector<eng::Vector3> out;
  for (const auto& [key, points] : _buildpointCells)
    if (points.size() > 1) out.push_back(points.front()->transform()->position());
  return out;
}

// With origin height 50, direction.y -0.5 and plane 0, t is 100. A horizontal ray has no crossing,
// so t = 0 and the ray's own origin is taken as the hit.
bool BuildPoint::QCast(const eng::Ray& ray, BuildCastInfo& castInfo, float planeHeight) {
  // The hit is taken at the ray's parameter on the plane, whether the ray points at it or not.
  float t = ray.direction.y != 0 ? (planeHeight - ray.origin.y) / ray.direction.y : 0;
  castInfo = {};
  castInfo.PointWorldPosition = ray.GetPoint(t);
  castInfo.PointCellPosition = WorldPositionToCellKey(castInfo.PointWorldPosition);
  castInfo.PointCellWorldPosition = CellKeyToWorldPoint(castInfo.PointCellPosition);
  auto it = _buildpointCells.find(castInfo.PointCellPosition);
  // A borrowed pointer into the static grid: castInfo is valid only while that map entry exists.
  if (it != _buildpointCells.end()) castInfo.BuildPoints = &it->second;
  castInfo.Cast = castInfo.BuildPoints && !castInfo.BuildPoints->empty();
  return castInfo.Cast;
}

bool BuildPoint::BuildCastInfo::TryGetBuildpoint(const std::string& ownerId, BuildPoint*& buildPoint) const {
  buildPoint = BuildPoints ? FindOwnerBuildPoint(ownerId, *BuildPoints) : nullptr;
  return buildPoint != nullptr;
}

bool BuildPoint::BuildCastInfo::TryGetBuild(std::string& buildId) const {
  // The lookup uses the cell's corner, and the id comes from the point that owns the house cell
  // found there, which may be a different plot from those in BuildPoints.
  HouseCell* cell = HouseCell::GetInPos(PointCellWorldPosition);
  buildId = cell && cell->MyBuildPoint ? cell->MyBuildPoint->_buildedInstanceId : std::string();
  return !buildId.empty();
}

bool BuildPoint::BuildCastInfo::IsRent(BuildPoint*& rentBuildPoint) const {
  rentBuildPoint = nullptr;
  // Only a cell with exactly one plot can be a rent cell. When that plot is not for rent the
  // result is false but rentBuildPoint still names it, so callers must go by the return value.
  if (!BuildPoints || BuildPoints->size() != 1) return false;
  rentBuildPoint = BuildPoints->front();
  return rentBuildPoint && rentBuildPoint->_isRent;
}

bool BuildPoint::IsBuildPointRaidable() { return ContainsMoreThanOnePlayer(_cellKey()); }

bool BuildPoint::IsBuildPointRaidableByClient() {
  return IsBuildPointRaidable() && ContainsPlayer(_cellKey(), LoginController::GetUserId());
}

bool BuildPoint::IsBuildingRaidable() const {
  if (!_houseCell) {
    eng::Log::Error("No house cell");
    return false;
  }
  // Every check point of the footprint must lie in a cell shared by different owners; a single
  // uncontested one makes the whole building not raidable.
  for (eng::Vector3 p : _houseCell->WorldCheckPointsRelativeTo(_houseCell->transform()))
    if (!ContainsMoreThanOnePlayer(WorldPositionToCellKey(p))) return false;
  return true;
}

bool BuildPoint::IsBuildingRaidableByPlayer(const std::string& playerId) const {
  if (!_houseCell) {
    eng::Log::Error("No house cell");
    return false;
  }
  for (eng::Vector3 p : _houseCell->WorldCheckPointsRelativeTo(_houseCell->transform())) {
    int count = 0;
    // The player needs a plot under each check point, and at least one more plot must share that
    // cell: a count of 1 means the player's plot stands there alone.
    if (!ContainsPlayer(WorldPositionToCellKey(p), playerId, count) || count < 2) return false;
  }
  return true;
}

// Stricter than IsBuildPointRaidable: the contested place must also be free of a building.
bool BuildPoint::IsDisput() { return IsBuildPointRaidable() && !HouseCell::IsBusy(transform()->position()); }

bool BuildPoint::IsCrossedByOtherOwners() {
  HouseCell* cell = HouseCell::GetInPos(transform()->position());
  if (!cell || !cell->isActiveAndEnabled() || !cell->MyBuildPoint) return false;
  // Compares the street owners of the two plots, not the owners of the buildings on them.
  return cell->MyBuildPoint->_ownerId != _ownerId;
}
