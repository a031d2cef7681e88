/*
 * Starts several seeded point relaxations at once and shows each result when its worker ends. The
 * generating and relaxing functions are static and use only their arguments, so they can run off
 * the main thread; logging and placing objects stay in the completion. The logged times all count
 * from the common start.
 */
#include "admin/thread_test.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"

void ThreadTest::Start() {
  startTime = eng::Time::time();
  for (int i = 0; i < kRoutines; ++i) {
    // The worker fills only its own points; the completion reads them on the main thread.
    auto points = std::make_shared<std::vector<eng::Vector3>>();
    // Copied on the main thread so that the worker does not read the component.
    const int radius = randRadius;
    _routines[static_cast<size_t>(i)] = ThreadRoutine::StartThreadRoutine(
        this, [points, i, radius] { *points = Stabilize(Generate(1000, i, radius), 100); },
        [this, points, i] {
          endTime = eng::Time::time();
          eng::Log::Info("CalcTimeRoutine" + std::to_string(i) + "=" + std::to_string(endTime - startTime));
          DisplayPoints(*points);
        });
  }
}

std::vector<eng::Vector3> ThreadTest::Generate(int count, int seed, int randRadius) {
  eng::RandomGenerator random(static_cast<uint32_t>(seed + 228));
  // With radius 2 the integers run from -200 to 199, giving coordinates from -2.00 to 1.99.
  const int bound = 100 * randRadius;
  std::vector<eng::Vector3> points;
  // A negative count would become a huge size when cast, so it is raised to 0; the loop then adds
  // nothing.
  points.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const int x = random.Range(-bound, bound), y = random.Range(-bound, bound), z = random.Range(-bound, bound);
    points.emplace_back(x * 0.01f, y * 0.01f, z * 0.01f);
  }
  return points;
}

std::vector<eng::Vector3> ThreadTest::Stabilize(std::vector<eng::Vector3> points, int iterations) {
  // Moves are collected first and applied after the whole round, so every push is computed from
  // the same positions and the order of the points does not matter.
  std::vector<eng::Vector3> moves(points.size());
  for (int round = 0; round < iterations; ++round) {
    for (size_t j = 0; j < points.size(); ++j) {
      eng::Vector3 move;
      for (size_t k = 0; k < points.size(); ++k) {
        if (k == j) continue;
        const eng::Vector3 apart = points[k] - points[j];
        const float d2 = apart.sqrMagnitude();
        // The squared distance is compared, hence 100 for a distance of 10. At distance 5 the push
        // is 25 / 100 = 0.25, at 10 it is 1.
        if (d2 <= 100) move -= apart.normalized() * (d2 / 100);
      }
      moves[j] = move;
    }
    for (size_t j = 0; j < points.size(); ++j) points[j] += moves[j];
  }
  return points;
}

void ThreadTest::DisplayPoints(const std::vector<eng::Vector3>& points) const {
  if (!templateObject) return;
  for (const eng::Vector3& point : points) eng::Instantiate(templateObject, point, eng::Quaternion::identity());
}

// The default 0.1f gives 214748368. The factor must stay below 1, since 1 already yields a value
// beyond the range of int.
int ThreadTest::GetBigBonk() const { return static_cast<int>(maxValueCounter * 2147483648.0); }

void ThreadTest::_func() {
  for (int value = GetBigBonk(); value >= 0; --value) result = std::to_string(value);
}

void ThreadTest::VectorFunc() {
  _func();
  _func();
}

void ThreadTest::funcFunc() {
  _func();
  _func();
}
