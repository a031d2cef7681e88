#pragma once
// A drivable Bezier curve along a road or through a junction, with the curves that may follow it.
#include <cstdint>
#include <map>
#include <utility>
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
  // Grows whenever a curve joins or leaves Paths.
  static inline uint64_t PathsRevision = 0;

  // While one lives, the curves that are switched off leave PathsDict at once but Paths only when the last
  // one ends, all in one pass (a check of every junction switches off hundreds of curves); Paths keeps its
  // order as if each had left on its own.
  class LeavingTogether {
   public:
    LeavingTogether() { ++_open; }
    ~LeavingTogether();
    LeavingTogether(const LeavingTogether&) = delete;
    LeavingTogether& operator=(const LeavingTogether&) = delete;
  };

  // A curve's first point, where another curve may join it.
  struct Start {
    int pathId = 0;
    eng::Vector3 position;
  };
  // The first points of the registered curves that have points, in their order, binned on a grid over the
  // ground whose cells are wider than the joining distance: a curve's end looks only at the cells around it.
  struct Starts {
    std::vector<Start> list;
    std::vector<std::pair<uint64_t, size_t>> cells;  // (cell, index into list), ascending
  };
  static Starts GatherStarts();
  // Every curve of starts (this one included) whose first point lies near this curve's last point, in the
  // order of starts.
  void CalculateNextPaths(const Starts& starts);
  eng::Vector3 GetBeziePos(float time) const;
  float GetTransTime() const { return _transitionTime; }
  const std::vector<eng::Transform*>& GetPoints() const { return _points; }
  const std::vector<int>& GetNextPaths() const { return _nextPaths; }
  int GetPathId() const { return _pathId; }

  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene: the curve starts at the first of _points, passes near _innerPoints (in the curve's own
  // space, kept here rather than as objects) and then the rest of _points.
  std::vector<eng::Transform*> _points;
  std::vector<eng::Vector3> _innerPoints;
  float _transitionTime = 2;

 private:
  // The world position of a point as last computed, kept while neither the point nor one above it changed.
  struct Placed {
    const eng::Transform* point = nullptr;
    uint64_t stamp = 0;
    eng::Vector3 position;
    eng::Vector3 Of(const eng::Transform* at);
  };

  static inline int _open = 0;  // LeavingTogether alive
  int _pathId = 0;
  bool _leaving = false;  // switched off, still in Paths until the last LeavingTogether ends
  std::vector<int> _nextPaths;
  Placed _first, _last;
};
