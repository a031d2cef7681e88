#include "ambience/vehicle_path.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/util/get_bezie.h"
#include "engine/core/game_object.h"

namespace {
// Twice the joining distance of the square root of two, so that two points within it lie in the same or
// neighbouring cells.
constexpr double kCellSize = 2.0;
constexpr double kCellLimit = 1 << 30;

// The cell column of a coordinate; far-off ones share the outermost cells, where the exact test sorts
// them out. A coordinate that is not a number has no cell: it joins nothing.
bool CellOf(float coordinate, int64_t& cell) {
  if (std::isnan(coordinate)) return false;
  cell = static_cast<int64_t>(std::clamp(std::floor(coordinate / kCellSize), -kCellLimit, kCellLimit));
  return true;
}

// Ordered as (x, z): the cells of one column lie side by side.
uint64_t Key(int64_t x, int64_t z) {
  auto ordered = [](int64_t c) { return static_cast<uint64_t>(static_cast<uint32_t>(c) ^ 0x80000000u); };
  return (ordered(x) << 32) | ordered(z);
}
}  // namespace

eng::Vector3 VehiclePath::Placed::Of(const eng::Transform* at) {
  if (at != point || at->worldStamp() > stamp) {
    point = at;
    stamp = eng::Transform::stampNow();
    position = at->position();
  }
  return position;
}

VehiclePath::Starts VehiclePath::GatherStarts() {
  Starts starts;
  starts.list.reserve(Paths.size());
  for (VehiclePath* path : Paths)
    if (!path->_points.empty()) starts.list.push_back({path->_pathId, path->_first.Of(path->_points.front())});
  starts.cells.reserve(starts.list.size());
  for (size_t i = 0; i < starts.list.size(); ++i) {
    int64_t x = 0, z = 0;
    const eng::Vector3 at = starts.list[i].position;
    if (CellOf(at.x, x) && CellOf(at.z, z)) starts.cells.emplace_back(Key(x, z), i);
  }
  std::sort(starts.cells.begin(), starts.cells.end());
  return starts;
}

void VehiclePath::CalculateNextPaths(const Starts& starts) {
  _nextPaths.clear();
  if (_points.empty()) return;
  const eng::Vector3 end = _last.Of(_points.back());
  int64_t x = 0, z = 0;
  if (!CellOf(end.x, x) || !CellOf(end.z, z)) return;
  // The indices into the list of the first points near enough, in the list's order, then their curves.
  for (int64_t dx = -1; dx <= 1; ++dx) {
    const uint64_t last = Key(x + dx, z + 1);
    auto at = std::lower_bound(starts.cells.begin(), starts.cells.end(), std::pair<uint64_t, size_t>(Key(x + dx, z - 1), 0));
    for (; at != starts.cells.end() && at->first <= last; ++at)
      if ((starts.list[at->second].position - end).sqrMagnitude() <= _nextPathSqrMagn) _nextPaths.push_back(static_cast<int>(at->second));
  }
  std::sort(_nextPaths.begin(), _nextPaths.end());
  for (int& next : _nextPaths) next = starts.list[static_cast<size_t>(next)].pathId;
}

eng::Vector3 VehiclePath::GetBeziePos(float time) const {
  if (_innerPoints.empty() || _points.empty()) return GetBezie::GetPoint(_points, time);
  std::vector<eng::Vector3> points;
  points.reserve(_points.size() + _innerPoints.size());
  points.push_back(_points.front()->position());
  for (eng::Vector3 inner : _innerPoints) points.push_back(transform()->TransformPoint(inner));
  for (size_t i = 1; i < _points.size(); ++i) points.push_back(_points[i]->position());
  return GetBezie::GetPoint(points, time);
}

VehiclePath::LeavingTogether::~LeavingTogether() {
  if (--_open > 0) return;
  std::erase_if(Paths, [](VehiclePath* path) { return std::exchange(path->_leaving, false); });
}

void VehiclePath::OnEnable() {
  _pathId = gameObject()->GetInstanceID();
  _first = _last = {};
  if (!PathsDict.contains(_pathId)) {
    // Back before its switch-off left Paths: it joins at the end, as when it had left.
    if (std::exchange(_leaving, false)) std::erase(Paths, this);
    PathsDict[_pathId] = this;
    Paths.push_back(this);
    ++PathsRevision;
  }
}

void VehiclePath::OnDisable() {
  auto it = PathsDict.find(_pathId);
  if (it == PathsDict.end() || it->second != this) return;
  PathsDict.erase(it);
  if (_open > 0)
    _leaving = true;
  else
    std::erase(Paths, this);
  ++PathsRevision;
}
