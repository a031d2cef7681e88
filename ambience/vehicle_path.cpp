#include "ambience/vehicle_path.h"

#include <algorithm>

#include "core/util/get_bezie.h"
#include "engine/core/game_object.h"

void VehiclePath::CalculateNextPaths() {
  _nextPaths.clear();
  if (_points.empty()) return;
  eng::Vector3 last = _points.back()->position();
  for (VehiclePath* path : Paths) {
    if (path->_points.empty()) continue;
    if ((path->_points.front()->position() - last).sqrMagnitude() <= _nextPathSqrMagn) _nextPaths.push_back(path->_pathId);
  }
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
