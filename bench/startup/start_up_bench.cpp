// Start-up of a known device to OnInitDone (unpaced and at 60 frames per second) against the local game
// server in a full region of the authored city (40 streets, 480 buildings), set beside the floor no client
// can beat: the same requests sent again back to back. Then frames of the idle city, without and with
// drawing. The idle frame is also taken with a quarter of the buildings (before the region grows), and
// start-up and idle frame once more with four times the records for the merge. The cases run in the
// region's stage order; a filter may leave cases out but not reorder them. With TARVOSA_STARTUP_TRACE set, the timed log
// lines of the last start-up and the floor per request path go to stderr.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "bench/startup/populated_region.h"
#include "engine/core/engine.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl.h"
#include "engine/render/headless_context.h"
#include "engine/render/offscreen_target.h"
#include "game/builds_controller.h"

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

// The floor of each request path, one request at a time (request paths with ids folded into "<id>").
void PrintTrace(PopulatedRegion& region) {
  for (const auto& [seconds, line] : region.Trace())
    std::fprintf(stderr, "%9.1f ms  %s\n", seconds * 1000, line.text.c_str());
  std::map<std::string, std::pair<int, double>> byPath;
  for (const auto& call : region.Recorder().Calls()) {
    std::string path = PathOf(call.url);
    auto replay = region.Recorder().Send({call});
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
      size_t end = path.find('/', at + 1);
      std::string part = path.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
      if (part.size() == 24 && part.find_first_not_of("0123456789abcdef") == std::string::npos)
        path.replace(at + 1, part.size(), "<id>");
    }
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
  double startUp = 0, floor = 0;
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
      state.SkipWithError(("a replayed request got no reply: " + replay.error).c_str());
      return;
    }
    startUp += region->LastStartUpSeconds();
    floor += replay.seconds;
    requests = calls.size();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["startup_ms"] = startUp / n * 1000;
  state.counters["floor_ms"] = floor / n * 1000;
  state.counters["ratio"] = startUp / floor;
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
  auto context = eng::render::HeadlessContext::Create();
  if (!context) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  constexpr int kWidth = 540, kHeight = 960;
  auto renderer = std::make_unique<eng::render::FrameRenderer>();
  eng::render::OffscreenTarget target(kWidth, kHeight);
  target.Bind();
  RunIdleFrames(state, Stage::Full, renderer.get(), kWidth, kHeight);
}

BENCHMARK(BM_IdleCityFrame_QuarterRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpToInitDone)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpToInitDone60Fps)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IdleCityFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleCityFrameAndDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToInitDone_FourfoldRecords)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_IdleCityFrame_FourfoldRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
