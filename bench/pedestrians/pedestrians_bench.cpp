// The authored city with its pedestrians: one frame with all of them walking (and, for comparison, with
// the switch off), the navigation-mesh rebuild over the city's pavements as the worker runs it, and the
// main-thread frame in which a finished rebuild lands (the budget is a 60 Hz frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "ambience/graph_controller.h"
#include "ambience/human.h"
#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/nav/detour_mesh.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/walkable_area.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/scene_builder.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Loads the city with its pedestrians and runs frames until the mesh has landed and they walk.
eng::NavMeshSurface* LoadCity() {
  eng::Engine::ResetForTests();
  eng::NavMesh::Reset();
  test::SceneBuilder().City().Pedestrians().Load();
  eng::NavMeshSurface* builder = eng::NavMesh::builder();
  while (builder->rebuilding()) {
    eng::Engine::Frame(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int i = 0; i < 120; ++i) eng::Engine::Frame(kFrame);
  return builder;
}

void BM_CityFrameWithPedestrians(benchmark::State& state) {
  eng::TempDataDir data;
  LoadCity();
  const bool on = state.range(0) != 0;
  if (!on) GraphController::SetHumans(false);
  for (auto _ : state) eng::Engine::Frame(kFrame);
  state.counters["pedestrians"] = static_cast<double>(Human::Humans.size());
  GraphController::SetHumans(true);
  eng::Engine::ResetForTests();
}
BENCHMARK(BM_CityFrameWithPedestrians)->Arg(1)->Arg(0)->ArgName("on")->Unit(benchmark::kMicrosecond);

void BM_MeshRebuildOnTheWorker(benchmark::State& state) {
  eng::TempDataDir data;
  LoadCity();
  std::vector<eng::WalkableRect> rects;
  for (const eng::WalkableArea* area : eng::NavMesh::Sources()) rects.push_back(area->rect());
  eng::NavBuildSettings settings = eng::NavMesh::builder()->settings;
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = eng::DetourMesh::Build(rects, settings);
    polygons = mesh ? mesh->polygonCount() : 0;
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["sources"] = static_cast<double>(rects.size());
  state.counters["polygons"] = polygons;
  eng::Engine::ResetForTests();
}
BENCHMARK(BM_MeshRebuildOnTheWorker)->Unit(benchmark::kMillisecond);

// Each iteration times the frame that takes a finished rebuild; starting it and waiting for the worker are
// left out.
void BM_FrameARebuildLandsIn(benchmark::State& state) {
  eng::TempDataDir data;
  eng::NavMeshSurface* builder = LoadCity();
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    builder->MarkDirty();
    eng::Engine::Frame(kFrame);  // starts the rebuild
    while (eng::MainThread::Pending() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    eng::Engine::Frame(kFrame);
    longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["longest_ms"] = longest;
  state.counters["budget_ms"] = 1000 * kFrame;
  state.counters["taken"] = static_cast<double>(builder->taken());
  eng::Engine::ResetForTests();
}
BENCHMARK(BM_FrameARebuildLandsIn)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
