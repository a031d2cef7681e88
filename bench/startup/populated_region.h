#pragma once
// The local game server with a populated region, and the client's city scene signed in to it as a known
// device: 40 streets of the authored city (the device's and 39 other players'), filled in stages that
// only grow: a quarter of every street's points built, every point built (480 buildings less the device's
// few that share a grid cell with a neighbour's), and then four times as many records as stand (the
// points past the authored street's end hold records only).
// Everything here runs once per benchmark process; StartUp is the part that is timed.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/startup/recording_transport.h"
#include "engine/core/log.h"
#include "tests/support/game_server.h"

class PopulatedRegion {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kStreets = 40;
  static constexpr int kPointsPerStreet = 12;  // the authored city's street
  static constexpr int kStanding = kStreets * kPointsPerStreet;
  static constexpr int kRecordsPerStanding = 4;

  enum class Stage { Quarter, Full, FourfoldRecords };
  static int RecordsOf(Stage stage);

  struct TimedLine {
    double seconds;  // since the start-up began
    eng::LogLine line;
  };
  struct TimedFrame {
    double start;  // since the start-up began
    double seconds;
  };
  // Anonymous resident pages (the heap: the client's and the GL driver's) and the resident peak, in MB.
  struct Memory {
    double anon = 0;
    double peak = 0;
  };
  static Memory ReadMemory();

  // Starts the server, signs the device up and makes the other players with their streets; throws
  // std::runtime_error saying what failed.
  PopulatedRegion();
  ~PopulatedRegion();
  PopulatedRegion(const PopulatedRegion&) = delete;
  PopulatedRegion& operator=(const PopulatedRegion&) = delete;

  // The one region of the process (made on first use), grown to stage and started once to warm up; null
  // with error set when it could not be made or is already past stage.
  static PopulatedRegion* Shared(Stage stage, std::string& error);

  // A full start-up of the known device: the scene of the start before is destroyed (not timed), then the
  // scene is built and frames run in real time until OnInitDone, without sleeping or (fps > 0) paced as
  // the real loop paces them. False after limit; the requests it sent are in Recorder().Calls(). draw, when
  // set, runs once after the teardown and after every frame.
  bool StartUp(std::chrono::seconds limit = std::chrono::seconds(60), int fps = 0,
               const std::function<void()>& draw = {});
  double LastStartUpSeconds() const { return _lastStartUp; }
  // How long destroying the scene of the start before took.
  double LastTeardownSeconds() const { return _lastTeardown; }
  // What went wrong in the last start-up that did not finish: its last error line.
  std::string LastError() const;
  // The log lines of the last start-up with their times.
  const std::vector<TimedLine>& Trace() const { return _trace; }
  // The frames of the last start-up.
  const std::vector<TimedFrame>& Frames() const { return _frames; }
  Clock::time_point LastStartUpBegan() const { return _traceStart; }
  // The memory of the last start-up: before its scene was built (with draw, the heap that its teardown
  // freed handed back and the peak reset there) and after the frame of OnInitDone.
  Memory MemoryBefore() const { return _memoryBefore; }
  Memory MemoryAtInitDone() const { return _memoryAtInitDone; }

  RecordingTransport& Recorder() { return *_recorder; }
  int Built() const { return _built; }

 private:
  static std::filesystem::path TempFolder(const char* name);
  void PrepareSeed();
  void Grow(Stage stage);
  eng::json::Document Control(const std::string& path, const eng::json::Document& body);

  std::filesystem::path _seedDir;
  std::filesystem::path _dataDir;
  std::unique_ptr<test::GameServer> _server;
  std::vector<std::string> _owners;  // one per street, the device's first
  std::optional<Stage> _stage;     // grown to, once grown
  int _filledPoints = 0;             // points 1 to this are built on every street
  std::set<int> _sharedPoints;       // the device's points that share a cell with a neighbour's
  int _built = 0;
  RecordingTransport* _recorder = nullptr;
  std::vector<TimedLine> _trace;
  std::vector<TimedFrame> _frames;
  Clock::time_point _traceStart;
  eng::Log::Sink _previousSink;
  double _lastStartUp = 0;
  double _lastTeardown = 0;
  Memory _memoryBefore;
  Memory _memoryAtInitDone;
};
