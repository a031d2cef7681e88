#pragma once
// Keeps a compact record of every building of the player's region fresh: once the start-up has finished it
// lists the region's buildings and polls each one, again after at most 30 seconds, sooner when the
// building's next timed event is due, but never twice within a second. Polls go to the server beside the
// request queue, one at a time per building.
// Also offers a one-shot fetch of one building's compact record, straight or through the request queue.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/net/status.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

// Small server integers (16- and 8-bit on the server) are read as 32-bit.
struct BuildMiniInfo {
  struct Position {
    std::optional<int32_t> angle;
    std::optional<int32_t> x;
    std::optional<int32_t> y;
    TARVOSA_RECORD(angle, x, y)
  };
  struct Dweller {
    int32_t limit = 0;
    int32_t max = 0;
    int32_t total = 0;
    int64_t rent = 0;
    TARVOSA_RECORD(limit, max, total, rent)
  };
  struct Perks {
    struct Positive {
      int32_t count = 0;
      std::string _id;
      std::string perkId;
      int64_t prodDone = -1;
      int64_t price = 0;
      int32_t prodCount = 0;
      TARVOSA_RECORD(count, _id, perkId, prodDone, price, prodCount)
    };
    struct Negative {
      int32_t oppPerkCount = 0;
      std::string _id;
      std::string perkId;
      int64_t prodDone = -1;
      int32_t oppPerkCountBought = 0;
      TARVOSA_RECORD(oppPerkCount, _id, perkId, prodDone, oppPerkCountBought)
    };
    std::vector<Positive> pos;
    std::vector<Negative> neg;
    TARVOSA_RECORD(pos, neg)
  };

  Position pos;
  Dweller dwellers;
  std::string owner;
  std::string typeId;
  int32_t level = 0;
  int64_t feesLand = 0;
  int64_t buildDone = -1;
  int64_t buildDestroy = -1;
  Perks perks;
  TARVOSA_RECORD(pos, dwellers, owner, typeId, level, feesLand, buildDone, buildDestroy, perks)
};

class WebController : public eng::Component {
 public:
  struct RegionMiniInfoRequest {
    eng::json::NullableString token;
    TARVOSA_RECORD(token)
  };
  using BuildMiniInfoRequest = RegionMiniInfoRequest;
  struct RegionMiniInfo {
    std::string _id;
    std::vector<std::string> builds;
    TARVOSA_RECORD(_id, builds)
  };
  struct DirtyRegionMiniInfo {
    std::vector<RegionMiniInfo> data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(data, timestamp)
  };
  struct DirtyBuildMiniInfo {
    BuildMiniInfo data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(data, timestamp)
  };

  static constexpr float kLongestWait = 30;
  static constexpr float kShortestWait = 1;

  static eng::Handle<WebController> Instance;
  // The newest compact record of every polled building; kept for the whole process.
  static std::map<std::string, std::optional<BuildMiniInfo>> BuildMiniInfos;

  // One-shot fetch, started by the caller on its own object. Only a server "error" reaches onFailure.
  static eng::Task GetBuildInfoProcess(std::string buildId, std::function<void(const BuildMiniInfo&)> onSuccess,
                                       std::function<void(const Status::ErrorStatus&)> onFailure);
  // The same fetch through the request queue. onDone gets the record, or none when the fetch failed or the
  // queue refused it.
  static void GetBuildInfo(const std::string& buildId, std::function<void(const BuildMiniInfo*)> onDone);
  // Seconds until the next poll of a building answered at server time t.
  static float NextWait(const BuildMiniInfo& info, int64_t t);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  eng::Task StartProcess();
  eng::Task GetRegionInfoProcess();
  static eng::Task GetBuildInfoQueued(std::string buildId, std::function<void(const BuildMiniInfo*)> onDone);
  eng::Task GetBuildInfoProcess(std::string buildId, float waitSeconds);
  void CheckRegionInfo(const DirtyRegionMiniInfo& info);
  void StartBuildPoll(const std::string& buildId, float waitSeconds);

  // The buildings this component has started a chain for.
  std::set<std::string> _polled;
};
