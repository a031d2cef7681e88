#pragma once
// A drivable Bezier curve along a road or through a junction, with the curves that may follow it.
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

class VehiclePath : public eng::Component {
 public:
  VehiclePath() { _ticks = false; }

  // Largest squared distance at which this curve's last point joins another curve's first point.
  static constexpr float _nextPathSqrMagn = 2.0f;

  static inline std::map<int, VehiclePath*> PathsDict;
  static inline std::vector<VehiclePath*> Paths;

  // A curve's first point, where another curve may join it.
  struct Start {
    int pathId = 0;
    eng::Vector3 position;
  };
  // The first points of the registered curves that have points, in their order.
  static std::vector<Start> Starts();
  // Every curve of starts (this one included) whose first point lies near this curve's last point.
  void CalculateNextPaths(const std::vector<Start>& starts);
  eng::Vector3 GetBeziePos(float time) const;
  float GetTransTime() const { return _transitionTime; }
  const std::vector<eng::Transform*>& GetPoints() const { return _points; }
  const std::vector<int>& GetNextPaths() const { return _nextPaths; }
  int GetPathId() const { return _pathId; }

  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene.
  std::vector<eng::Transform*> _points;
  float _transitionTime = 2;

 private:
  int _pathId = 0;
  std::vector<int> _nextPaths;
};
