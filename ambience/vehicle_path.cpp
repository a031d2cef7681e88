#include "ambience/vehicle_path.h"

#include <algorithm>

#include "core/util/get_bezie.h"
#include "engine/core/game_object.h"

std::vector<VehiclePath::Start> VehiclePath::Starts() {
  std::vector<Start> starts;
  starts.reserve(Paths.size());
  for (const VehiclePath* path : Paths)
    if (!path->_points.empty()) starts.push_back({path->_pathId, path->_points.front()->position()});
  return starts;
}

void VehiclePath::CalculateNextPaths(const std::vector<Start>& starts) {
  _nextPaths.clear();
  if (_points.empty()) return;
  eng::Vector3 last = _points.back()->position();
  for (const Start& start : starts)
    if ((start.position - last).sqrMagnitude() <= _nextPathSqrMagn) _nextPaths.push_back(start.pathId);
}

eng::Vector3 VehiclePath::GetBeziePos(float time) const { return GetBezie::GetPoint(_points, time); }

void VehiclePath::OnEnable() {
  _pathId = gameObject()->GetInstanceID();
  if (!PathsDict.contains(_pathId)) {
    PathsDict[_pathId] = this;
    Paths.push_back(this);
  }
}

void VehiclePath::OnDisable() {
  auto it = PathsDict.find(_pathId);
  if (it == PathsDict.end() || it->second != this) return;
  PathsDict.erase(it);
  std::erase(Paths, this);
}
