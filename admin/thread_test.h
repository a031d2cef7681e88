#pragma once
// The thread stress test: ten routines each relax a thousand random points on a worker and place a copy of
// the template at every point once done.
#include <array>
#include <string>
#include <vector>

#include "admin/thread_routine.h"
#include "engine/core/component.h"
#include "engine/core/resources.h"
#include "engine/math/vector.h"

class ThreadTest : public eng::Component {
 public:
  static constexpr int kRoutines = 10;

  void Start() override;

  // count points with coordinates of three integers in [-100 * radius, 100 * radius), times 0.01.
  static std::vector<eng::Vector3> Generate(int count, int seed, int randRadius);
  // iterations rounds of pushing apart every pair of points closer than 10.
  static std::vector<eng::Vector3> Stabilize(std::vector<eng::Vector3> input, int iterations);
  void DisplayPoints(const std::vector<eng::Vector3>& points) const;

  // Called by nothing.
  void _func();
  void VectorFunc();
  void funcFunc();
  void StringFunc() { strResult = "4len"; }
  int GetBigBonk() const;

  eng::Template templateObject;
  int randRadius = 2;
  float maxValueCounter = 0.1f;
  std::string result;
  std::string strResult;
  float startTime = 0;
  float endTime = 0;

 private:
  std::array<std::shared_ptr<ThreadRoutine>, kRoutines> _routines;
};
