// One frame of a scene with 10,000 ticking components and 10,000 waiting frame tasks.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

class Ticker : public eng::Component {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

// Suspends on a condition that is polled through the pointer, so the flag must outlive the task.
// The benchmark never sets it, which keeps the task waiting for the whole run.
eng::Task WaitForever(const bool* stop) {
  auto stopped = eng::WaitUntil([stop] { return *stop; });
  co_await stopped;
}

void BM_FrameWithComponentsAndTasks(benchmark::State& state) {
  eng::Engine::ResetForTests();
  const int count = static_cast<int>(state.range(0));
  bool stop = false;
  auto* root = eng::GameObject::Create("Root");
  for (int i = 0; i < count; ++i) {
    auto* go = eng::GameObject::Create("Object", root->transform());
    auto* ticker = go->AddComponent<Ticker>();
    ticker->StartCoroutine(WaitForever(&stop));
  }
  // One frame runs untimed, so that first-frame work stays out of the measurement.
  eng::Engine::Frame(1.0 / 60);
  for (auto _ : state) eng::Engine::Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * count);
  // Clears the engine while stop, which the tasks point at, is still in scope.
  eng::Engine::ResetForTests();
}
BENCHMARK(BM_FrameWithComponentsAndTasks)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
