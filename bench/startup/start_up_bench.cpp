// Start-up of a known device to OnInitDone (unpaced and at 60 frames per second) against the local game
// server in a full region of the authored city (40 streets, 480 buildings), set beside the floor no client
// can beat: the same requests sent again back to back. The city of the start before is destroyed first,
// outside the start-up (teardown_ms). The time until the pedestrians' walkable area stands after a
// start-up. Then frames of the idle city, without and with
// drawing. The idle frame is also taken with a quarter of the buildings (before the region grows), and
// start-up and idle frame once more with four times the records for the merge. The memory of a start-up
// that draws is taken in the full region. The cases run in the
// region's stage order; a filter may leave cases out but not reorder them. With TARVOSA_STARTUP_TRACE set, the last
// start-up's time line (log lines, requests, long frames and pauses), the time no request was in flight and the floor per
// request path go to stderr.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/templates/reference_layout.h"
#include "bench/startup/populated_region.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/headless_context.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/screen_fit.h"
#include "game/builds_controller.h"
#include "world/city_shaders.h"

namespace {

using Stage = PopulatedRegion::Stage;

PopulatedRegion* Region(benchmark::State& state, Stage stage) {
  std::string error;
  PopulatedRegion* region = PopulatedRegion::Shared(stage, error);
  if (!region) state.SkipWithError(("the populated region could not be made: " + error).c_str());
  return region;
}

std::string PathOf(const std::string& url) {
  size_t host = url.find("://");
  size_t path = url.find('/', host == std::string::npos ? 0 : host + 3);
  return path == std::string::npos ? url : url.substr(path);
}

std::string FoldIds(std::string path) {
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    size_t end = path.find('/', at + 1);
    std::string part = path.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    if (part.size() == 24 && part.find_first_not_of("0123456789abcdef") == std::string::npos)
      path.replace(at + 1, part.size(), "<id>");
  }
  return path;
}

// The last start-up's log lines, requests, long frames and long pauses between frames on one time line; the time no request was in
// flight (the client's own share of the critical path) and its longest stretches; then the floor of each
// request path, one request at a time (request paths with ids folded into "<id>").
void PrintTrace(PopulatedRegion& region) {
  using Clock = PopulatedRegion::Clock;
  const auto began = region.LastStartUpBegan();
  auto at = [began](Clock::time_point t) { return std::chrono::duration<double>(t - began).count(); };
  std::multimap<double, std::string> timeline;
  for (const auto& [seconds, line] : region.Trace()) timeline.emplace(seconds, line.text);
  std::vector<std::pair<double, double>> flights;
  for (const auto& call : region.Recorder().Calls()) {
    if (call.sent == Clock::time_point{}) continue;
    const double sent = at(call.sent);
    const double seen = call.seen == Clock::time_point{} ? region.LastStartUpSeconds() : at(call.seen);
    flights.emplace_back(sent, seen);
    timeline.emplace(sent, "-> " + FoldIds(PathOf(call.url)));
    char text[96];
    std::snprintf(text, sizeof text, "<- %s (%.2f ms)", FoldIds(PathOf(call.url)).c_str(), (seen - sent) * 1000);
    timeline.emplace(seen, text);
  }
  constexpr double kLong = 0.002;
  double lastEnd = 0;
  for (const auto& frame : region.Frames()) {
    char text[64];
    if (frame.start - lastEnd >= kLong) {
      std::snprintf(text, sizeof text, "[%.2f ms between frames]", (frame.start - lastEnd) * 1000);
      timeline.emplace(lastEnd, text);
    }
    if (frame.seconds >= kLong) {
      std::snprintf(text, sizeof text, "[frame of %.2f ms]", frame.seconds * 1000);
      timeline.emplace(frame.start, text);
    }
    lastEnd = frame.start + frame.seconds;
  }
  for (const auto& [seconds, text] : timeline) std::fprintf(stderr, "%9.2f ms  %.160s\n", seconds * 1000, text.c_str());

  // Stretches with no request in flight, from the start to OnInitDone.
  std::sort(flights.begin(), flights.end());
  std::vector<std::pair<double, double>> idle;  // start, length
  double covered = 0;
  for (const auto& [sent, seen] : flights) {
    if (sent > covered) idle.emplace_back(covered, sent - covered);
    covered = std::max(covered, seen);
  }
  const double total = region.LastStartUpSeconds();
  if (total > covered) idle.emplace_back(covered, total - covered);
  double alone = 0;
  for (const auto& stretch : idle) alone += stretch.second;
  std::fprintf(stderr, "start-up %.1f ms in %zu frames; no request in flight for %.1f ms; the longest stretches:\n",
               total * 1000, region.Frames().size(), alone * 1000);
  std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (size_t i = 0; i < idle.size() && i < 12; ++i) {
    auto before = timeline.upper_bound(idle[i].first);
    std::string last = before == timeline.begin() ? "" : std::prev(before)->second;
    std::fprintf(stderr, "  %8.2f ms from %8.2f ms, after: %.100s\n", idle[i].second * 1000, idle[i].first * 1000,
                 last.c_str());
  }

  std::map<std::string, std::pair<int, double>> byPath;
  for (const auto& call : region.Recorder().Calls()) {
    std::string path = FoldIds(PathOf(call.url));
    auto replay = region.Recorder().Send({call});
    byPath[path].first += 1;
    byPath[path].second += replay.seconds;
  }
  for (const auto& [path, sum] : byPath)
    std::fprintf(stderr, "floor %-34s %4d requests %8.2f ms\n", path.c_str(), sum.first, sum.second * 1000);
}

// fps 0: frames run back to back; otherwise paced like the real loop.
void StartUpToInitDone(benchmark::State& state, Stage stage, int fps) {
  PopulatedRegion* region = Region(state, stage);
  if (!region) return;
  double startUp = 0, floor = 0, teardown = 0;
  size_t requests = 0;
  for (auto _ : state) {
    if (!region->StartUp(std::chrono::seconds(60), fps)) {
      state.SkipWithError(("the start-up did not reach OnInitDone within 60 s: " + region->LastError()).c_str());
      return;
    }
    state.PauseTiming();
    const auto calls = region->Recorder().Calls();
    auto replay = region->Recorder().Send(calls);
    if (!replay.error.empty()) {
      state.SkipWithError(("a replayed request got no success: " + replay.error).c_str());
      return;
    }
    startUp += region->LastStartUpSeconds();
    teardown += region->LastTeardownSeconds();
    floor += replay.seconds;
    requests = calls.size();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["startup_ms"] = startUp / n * 1000;
  state.counters["floor_ms"] = floor / n * 1000;
  state.counters["ratio"] = startUp / floor;
  state.counters["teardown_ms"] = teardown / n * 1000;
  state.counters["requests"] = static_cast<double>(requests);
  state.counters["buildings"] = static_cast<double>(BuildsController::AllBuilds.Size());
  state.counters["made"] = region->Built();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
  if (std::getenv("TARVOSA_STARTUP_TRACE")) PrintTrace(*region);
}

void BM_StartUpToInitDone(benchmark::State& state) { StartUpToInitDone(state, Stage::Full, 0); }
void BM_StartUpToInitDone60Fps(benchmark::State& state) { StartUpToInitDone(state, Stage::Full, 60); }
void BM_StartUpToInitDone_FourfoldRecords(benchmark::State& state) { StartUpToInitDone(state, Stage::FourfoldRecords, 0); }

// A start-up, then frames at 60 fps until the pedestrians' walkable area stands (the builder has no rebuild
// running or due): the time from the start to that frame, and how many meshes the builder took on the way.
void BM_StartUpToWalkableArea(benchmark::State& state) {
  PopulatedRegion* region = Region(state, Stage::Full);
  if (!region) return;
  double walkable = 0, startUp = 0, taken = 0;
  for (auto _ : state) {
    if (!region->StartUp()) {
      state.SkipWithError(("the start-up did not reach OnInitDone within 60 s: " + region->LastError()).c_str());
      return;
    }
    const eng::NavMeshSurface* builder = eng::NavMesh::builder();
    if (!builder) {
      state.SkipWithError("the city has no navigation-mesh builder");
      return;
    }
    eng::platform::FramePacer pacer(60);
    const auto deadline = PopulatedRegion::Clock::now() + std::chrono::seconds(60);
    while (builder->rebuilding() && PopulatedRegion::Clock::now() < deadline) {
      eng::Engine::Frame(pacer.BeginFrame());
      pacer.EndFrame();
    }
    if (builder->rebuilding()) {
      state.SkipWithError("the walkable area was still being built 60 s after the start-up");
      return;
    }
    walkable += std::chrono::duration<double>(PopulatedRegion::Clock::now() - region->LastStartUpBegan()).count();
    startUp += region->LastStartUpSeconds();
    taken += static_cast<double>(builder->taken());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["walkable_ms"] = walkable / n * 1000;
  state.counters["startup_ms"] = startUp / n * 1000;
  state.counters["meshes_taken"] = taken / n;
}

// The idle city after a start-up, its hand-over done; with a renderer, each frame is drawn too.
void RunIdleFrames(benchmark::State& state, Stage stage, eng::render::FrameRenderer* renderer = nullptr, int width = 0,
                   int height = 0) {
  PopulatedRegion* region = Region(state, stage);
  if (!region) return;
  if (!region->StartUp()) {
    state.SkipWithError(("the start-up did not reach OnInitDone within 60 s: " + region->LastError()).c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) eng::Engine::Frame(1.0 / 60);
  for (auto _ : state) {
    eng::Engine::Frame(1.0 / 60);
    if (renderer) {
      renderer->Render(width, height);
      glFinish();
    }
  }
  state.counters["buildings"] = static_cast<double>(BuildsController::AllBuilds.Size());
  state.counters["made"] = region->Built();
  if (renderer) {
    state.counters["meshes_drawn"] = renderer->stats().meshesDrawn;
    state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
    state.counters["draw_calls"] = renderer->stats().drawCalls;
  }
}

void BM_IdleCityFrame_QuarterRegion(benchmark::State& state) { RunIdleFrames(state, Stage::Quarter); }
void BM_IdleCityFrame(benchmark::State& state) { RunIdleFrames(state, Stage::Full); }
void BM_IdleCityFrame_FourfoldRecords(benchmark::State& state) { RunIdleFrames(state, Stage::FourfoldRecords); }

void BM_IdleCityFrameAndDraw(benchmark::State& state) {
  auto context = eng::platform::HeadlessContext::Create();
  if (!context) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  constexpr int kWidth = 540, kHeight = 960;
  eng::render::ScreenFit::SetReferenceSize(kReferenceLayout);
  CityShaders::Declare();
  auto renderer = std::make_unique<eng::render::FrameRenderer>();
  eng::render::OffscreenTarget target(kWidth, kHeight);
  target.Bind();
  RunIdleFrames(state, Stage::Full, renderer.get(), kWidth, kHeight);
}

// The client's memory at the end of a start-up that draws every frame, as the client does: anonymous resident
// pages (its heap and the GL driver's, whose library pages are left out) beside those of the same process
// before the scene was built (the floor: engine, content and GL context, no city), and the resident peak
// of the start-up.
void BM_StartUpMemoryWithGL(benchmark::State& state) {
  auto context = eng::platform::HeadlessContext::Create();
  if (!context) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  PopulatedRegion* region = Region(state, Stage::Full);
  if (!region) return;
  constexpr int kWidth = 540, kHeight = 960;
  eng::render::ScreenFit::SetReferenceSize(kReferenceLayout);
  CityShaders::Declare();
  auto renderer = std::make_unique<eng::render::FrameRenderer>();
  eng::render::OffscreenTarget target(kWidth, kHeight);
  target.Bind();
  auto draw = [&renderer] {
    renderer->Render(kWidth, kHeight);
    glFinish();
  };
  std::vector<double> anon, floor, peak;
  for (auto _ : state) {
    if (!region->StartUp(std::chrono::seconds(60), 0, draw)) {
      state.SkipWithError(("the start-up did not reach OnInitDone within 60 s: " + region->LastError()).c_str());
      return;
    }
    anon.push_back(region->MemoryAtInitDone().anon);
    floor.push_back(region->MemoryBefore().anon);
    peak.push_back(region->MemoryAtInitDone().peak);
  }
  auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
  };
  state.counters["rss_anon_mb"] = median(anon);
  state.counters["floor_anon_mb"] = median(floor);
  state.counters["ratio"] = median(floor) > 0 ? median(anon) / median(floor) : 0;
  state.counters["peak_rss_mb"] = median(peak);
  state.counters["buildings"] = static_cast<double>(BuildsController::AllBuilds.Size());
  // The next case's start-up draws nothing: the renderer's copies go with the city of this one.
  eng::World::DestroyAll();
  draw();
}

BENCHMARK(BM_IdleCityFrame_QuarterRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpToInitDone)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpToInitDone60Fps)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartUpToWalkableArea)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IdleCityFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleCityFrameAndDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpMemoryWithGL)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartUpToInitDone_FourfoldRecords)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_IdleCityFrame_FourfoldRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
