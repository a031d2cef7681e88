#include "bench/startup/populated_region.h"

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "app/city_scene.h"
#include "app/content/english_texts.h"
#include "app/dialog_icons.h"
#include "app/hud_pictures.h"
#include "app/templates/ui_templates.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/prefs/player_prefs.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/heap_thresholds.h"
#include "game/builds_controller.h"
#include "game/street_security_controller.h"
#include "world/build_point.h"

namespace {
using Clock = PopulatedRegion::Clock;

// Build types of the seed that a player may own (the landmarks are left out).
const char* const kTypes[] = {"farm", "mill", "bakery", "workshop", "guardhouse", "apartments", "kiosk"};

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
}  // namespace

int PopulatedRegion::RecordsOf(Stage stage) {
  switch (stage) {
    case Stage::Quarter: return kStanding / 4;
    case Stage::Full: return kStanding;
    case Stage::FourfoldRecords: return kStanding * kRecordsPerStanding;
  }
  return 0;
}

PopulatedRegion* PopulatedRegion::Shared(Stage stage, std::string& error) {
  static std::unique_ptr<PopulatedRegion> region;
  static std::string failure;
  if (!region && failure.empty()) {
    try {
      region = std::make_unique<PopulatedRegion>();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  error = failure;
  if (!region) return nullptr;
  if (region->_stage && stage < *region->_stage) {
    error = "the region already holds more than this stage (run the stages in their order)";
    return nullptr;
  }
  if (region->_stage != stage) {
    try {
      region->Grow(stage);
    } catch (const std::exception& e) {
      failure = error = e.what();
      region.reset();
    }
  }
  return region.get();
}

PopulatedRegion::PopulatedRegion() : _dataDir(TempFolder("data")) {
  // As the client's main does.
  eng::platform::FixHeapThresholds();
  NetworkController::OnInitDone.Add([] { eng::platform::ReturnFreedHeap(); });
  eng::Settings::Set("data.dir", _dataDir.string());
  PrepareSeed();
  _server = std::make_unique<test::GameServer>(std::vector<std::string>{"--seed", _seedDir.string()});
  eng::Settings::Set("server.api", _server->Address());
  eng::Settings::Set("device.id", "bench-device-" + std::to_string(std::random_device()()));

  LoadBuiltInTexts();
  RegisterUiTemplates();
  RegisterDialogIcons();
  RegisterHudPictures();
  eng::PlayerPrefs::SetInt(NetworkController::PrivacyPolicyAcceptedParam, 1);
  _previousSink = eng::Log::SetSink([this](const eng::LogLine& line) { _trace.push_back({Since(_traceStart), line}); });
  _recorder = &RecordingTransport::Wrap();
  eng::Engine::SetScene([] { BuildCityScene(); });

  if (!StartUp()) throw std::runtime_error("the first start (sign-up) did not reach OnInitDone: " + LastError());
  const std::string regionId = LoginController::LoginResponse.data.regionId;
  _owners.push_back(LoginController::LoginResponse.data._id);
  for (int n = 1; n < kStreets; ++n) {
    const std::string login = "bench-neighbour-" + std::to_string(n);
    auto data = Control("/_control/players",
                        {{"login", login}, {"password", login + "-pw"}, {"regionId", regionId}, {"street", true}});
    _owners.push_back(data["profile"].value("_id", std::string()));
  }
  if (!StartUp()) throw std::runtime_error("the start-up with the neighbours' streets did not reach OnInitDone: " + LastError());
  // The device's plots that share a grid cell with a neighbour's stay empty: the client would pull the
  // device's building there down as a conflict.
  for (const auto& mine : BuildPoint::BuildPointsByOwnerId[_owners.front()]) {
    if (!mine) continue;
    for (size_t n = 1; n < _owners.size() && !_sharedPoints.contains(mine->CrutchYCoord()); ++n)
      for (const auto& theirs : BuildPoint::BuildPointsByOwnerId[_owners[n]])
        if (theirs && theirs->_cellKey() == mine->_cellKey()) {
          _sharedPoints.insert(mine->CrutchYCoord());
          break;
        }
  }
}

PopulatedRegion::~PopulatedRegion() {
  // Runs at exit, when the engine's own statics may be gone: only the log, the child process and the
  // folders are put right.
  eng::Log::SetSink(std::move(_previousSink));
  _server.reset();
  std::error_code ignored;
  std::filesystem::remove_all(_seedDir, ignored);
  std::filesystem::remove_all(_dataDir, ignored);
}

std::filesystem::path PopulatedRegion::TempFolder(const char* name) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("tarvosa-bench-" + std::string(name) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for the " + std::string(name));
  return pattern;
}

// The seed data set with streets long enough to hold the records of the last stage.
void PopulatedRegion::PrepareSeed() {
  _seedDir = TempFolder("seed");
  std::filesystem::copy(TARVOSA_SOURCE_DIR "/devserver/data", _seedDir, std::filesystem::copy_options::recursive);
  std::ifstream in(_seedDir / "rules.json");
  std::stringstream text;
  text << in.rdbuf();
  auto rules = eng::json::Parse(text.str());
  if (!rules) throw std::runtime_error("the seed's rules.json could not be read");
  (*rules)["streetPointCount"] = kPointsPerStreet * kRecordsPerStanding;
  std::ofstream(_seedDir / "rules.json") << eng::json::Dump(*rules);
}

eng::json::Document PopulatedRegion::Control(const std::string& path, const eng::json::Document& body) {
  eng::json::Document reply = _server->Control(path, body);
  if (reply.value("status", "") != "ok") throw std::runtime_error(path + " failed: " + eng::json::Dump(reply));
  return reply["data"];
}

// Builds the points up to the stage's on every street, type by type in turn, then starts once to warm up.
void PopulatedRegion::Grow(Stage stage) {
  const int points = RecordsOf(stage) / kStreets;
  if (points > _filledPoints) {
    int n = _filledPoints * kStreets;
    for (int y = _filledPoints + 1; y <= points; ++y)
      for (const std::string& owner : _owners) {
        if (owner == _owners.front() && _sharedPoints.contains(y)) continue;
        const eng::json::Document body = {{"owner", owner},
                                          {"typeId", kTypes[static_cast<size_t>(n++) % std::size(kTypes)]},
                                          {"position", {{"x", 1}, {"y", y}}}};
        const eng::json::Document reply = _server->Control("/_control/builds", body);
        // Points of two streets may share a grid cell: the server keeps it for the building that came first.
        if (reply.value("status", "") != "ok" &&
            reply.value("error", "").find("shares its cell") != std::string::npos)
          continue;
        if (reply.value("status", "") != "ok")
          throw std::runtime_error("/_control/builds failed: " + eng::json::Dump(reply));
        ++_built;
      }
    _filledPoints = points;
  }
  _stage = stage;
  if (!StartUp()) throw std::runtime_error("the start-up in the populated region did not reach OnInitDone: " + LastError());
  if (BuildsController::AllBuilds.Size() != static_cast<size_t>(_built))
    throw std::runtime_error("the start-up holds " + std::to_string(BuildsController::AllBuilds.Size()) + " of the " +
                             std::to_string(_built) + " buildings made");
}

PopulatedRegion::Memory PopulatedRegion::ReadMemory() {
  Memory memory;
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    double kilobytes = 0;
    if (key == "RssAnon:" && status >> kilobytes) memory.anon = kilobytes / 1024;
    if (key == "VmHWM:" && status >> kilobytes) memory.peak = kilobytes / 1024;
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return memory;
}

bool PopulatedRegion::StartUp(std::chrono::seconds limit, int fps, const std::function<void()>& draw) {
  // The city of the start before goes first, outside the start-up: a player's start begins with no scene
  // and no records of one. Its buildings, perks and street security go with it, and its build points'
  // registries; the scene build and the start-up's first stage empty them anyway, and then find them
  // empty as on a first start.
  const auto teardown = Clock::now();
  eng::World::DestroyAll();
  BuildPoint::ClearRegistries();
  BuildsController::GameStarted();
  StreetSecurityController::GameStarted();
  _lastTeardown = Since(teardown);
  if (draw) {
    // The renderer lets go of the old scene's copies; what the teardown freed goes back, and the peak
    // starts from here (Linux: "5" resets VmHWM).
    draw();
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
  }
  _memoryBefore = ReadMemory();
  _recorder->Clear();
  _trace.clear();
  _frames.clear();
  bool done = false;
  const eng::ListenerId listener = NetworkController::OnInitDone.Add([this, &done] {
    done = true;
    _lastStartUp = Since(_traceStart);
  });
  _traceStart = Clock::now();
  eng::Engine::LoadScene();
  const auto deadline = _traceStart + limit;
  auto last = _traceStart;
  double delta = 1.0 / 60;
  std::optional<eng::platform::FramePacer> pacer;
  if (fps > 0) pacer.emplace(fps);
  while (!done && Clock::now() < deadline) {
    if (pacer) delta = pacer->BeginFrame();
    const double began = Since(_traceStart);
    eng::Engine::Frame(delta);
    if (draw) draw();
    _frames.push_back({began, Since(_traceStart) - began});
    if (pacer) {
      pacer->EndFrame();
      continue;
    }
    const auto now = Clock::now();
    delta = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  NetworkController::OnInitDone.Remove(listener);
  // Read after the frame of OnInitDone was drawn.
  _memoryAtInitDone = ReadMemory();
  if (!done) _lastStartUp = Since(_traceStart);
  return done;
}

std::string PopulatedRegion::LastError() const {
  for (auto it = _trace.rbegin(); it != _trace.rend(); ++it)
    if (it->line.level == eng::LogLevel::Error) return it->line.text;
  return _trace.empty() ? "no log line" : "last line: " + _trace.back().line.text;
}
