#pragma once
// The client's copy of the region's buildings: the building record, the live maps and their events.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"
#include "game/link_id.h"
#include "game/live_map.h"

class BuildsController {
 public:
  // Body of "/build/list".
  struct Request {
    eng::json::NullableString token;
    eng::json::NullableString regionId;
    // true: only the player's buildings; false: every building of the region.
    bool owner = false;
    int32_t limit = 0;
    int32_t skip = 0;
    TARVOSA_RECORD(token, regionId, owner, limit, skip)
  };
  struct Response {
    struct Data {
      struct Build {
        struct Prices {
          int64_t original = 0;
          int64_t custom = 0;
          TARVOSA_RECORD(original, custom)
        };
        struct Location {
          eng::json::NullableString cityId;
          eng::json::NullableString regionId;
          eng::json::NullableString streetId;
          TARVOSA_RECORD(cityId, regionId, streetId)
        };
        // A construction or demolition timer.
        struct Building {
          int64_t time = 0;
          int64_t start = 0;
          int64_t finish = 0;
          int32_t progress = 0;
          // Still running: progress below 100.
          bool IsRunning() const { return progress < 100; }
          TARVOSA_RECORD(time, start, finish, progress)
        };
        struct PerkProduce {
          // One production line of a produced perk.
          struct Positive {
            eng::json::NullableString _id;
            eng::json::NullableString perkId;
            int64_t start = 0;
            int64_t finish = 0;
            // Positive while production is stopped; progress then holds the frozen value.
            int64_t stop = 0;
            LinkId opponentPerkId;
            LinkId opponentBuildId;
            int64_t connected = 0;
            int32_t progress = 0;
            int64_t price = 0;
            // Warehouse capacity.
            int32_t count = 0;
            int32_t producedCount = 0;

            // Production progress in cycles since start at server time now (by default the estimated server
            // time); not clamped.
            float GetProgress(double now) const;
            float GetProgress() const;
            // The stock the warehouse holds by now.
            int32_t GetProducedCountPredict(double now) const;
            int32_t GetProducedCountPredict() const;

            TARVOSA_RECORD(_id, perkId, start, finish, stop, opponentPerkId, opponentBuildId, connected, progress,
                           price, count, producedCount)
          };
          // One need of a perk.
          struct Negative {
            eng::json::NullableString _id;
            eng::json::NullableString perkId;
            int64_t start = 0;
            int64_t finish = 0;
            int64_t stop = 0;
            LinkId opponentPerkId;
            LinkId opponentBuildId;
            int64_t connected = 0;
            // Fill level in percent; 100 is fully supplied.
            int32_t progress = 0;
            int32_t opponentPerkCount = 0;
            int32_t opponentPerkCountBought = 0;

            int64_t Duration() const { return finish - start; }
            // Units needed per second; 0 for a period without length.
            float GetPower() const;

            TARVOSA_RECORD(_id, perkId, start, finish, stop, opponentPerkId, opponentBuildId, connected, progress,
                           opponentPerkCount, opponentPerkCountBought)
          };
          std::vector<Positive> positive;
          std::vector<Negative> negative;
          TARVOSA_RECORD(positive, negative)
        };
        struct Dwellers {
          struct Dweller {
            eng::json::NullableString userId;
            int32_t count = 0;
            eng::json::NullableString direction;
            int64_t start = 0;
            int64_t finish = 0;
            int32_t active = 0;
            TARVOSA_RECORD(userId, count, direction, start, finish, active)
          };
          std::vector<Dweller> list;
          int32_t total = 0;
          eng::json::NullableString category;
          int32_t limit = 0;
          int64_t rent = 0;
          int32_t totalActive = 0;
          int32_t progress = 0;
          TARVOSA_RECORD(list, total, category, limit, rent, totalActive, progress)
        };
        struct Fees {
          int64_t land = 0;
          TARVOSA_RECORD(land)
        };
        struct Raids {
          struct RaidOrder {
            eng::json::NullableString _id;
            eng::json::NullableString raiderId;
            int64_t activation = 0;
            bool cancelation = false;
            TARVOSA_RECORD(_id, raiderId, activation, cancelation)
          };
          struct Stat {
            int32_t activated = 0;
            int32_t nonactivated = 0;
            int32_t canceled = 0;
            int32_t total = 0;
            TARVOSA_RECORD(activated, nonactivated, canceled, total)
          };
          int64_t lastCancel = 0;
          bool canCancel = false;
          int64_t canCancelTimestamp = 0;
          std::vector<RaidOrder> list;
          Stat stat;
          TARVOSA_RECORD(lastCancel, canCancel, canCancelTimestamp, list, stat)
        };
        struct Position {
          int32_t x = 0;
          int32_t y = 0;
          int32_t angle = 0;
          TARVOSA_RECORD(x, y, angle)
        };
        struct Reward {
          int32_t count = 0;
          int64_t experience = 0;
          TARVOSA_RECORD(count, experience)
        };

        Prices prices;
        Location location;
        std::optional<Building> building;
        std::optional<Building> destroying;
        PerkProduce perksProduce;
        Dwellers dwellers;
        Fees fees;
        Raids raids;
        eng::json::FlatMap<int64_t> properties;  // server amounts and times such as "lastRent"
        int32_t level = 0;
        bool disabled = false;
        bool started = false;
        eng::json::NullableString _id;
        eng::json::NullableString owner;
        eng::json::NullableString typeId;
        Position position;
        int64_t createdAt = 0;
        std::optional<Reward> reward;

        bool IsUnderConstruction() const { return building && building->IsRunning(); }
        bool IsBeingDestroyed() const { return destroying && destroying->IsRunning(); }

        TARVOSA_RECORD(prices, location, building, destroying, perksProduce, dwellers, fees, raids, properties, level,
                       disabled, started, _id, owner, typeId, position, createdAt, reward)
      };
      std::vector<Build> builds;
      // Buildings matching the query on the server.
      int32_t total = 0;
      TARVOSA_RECORD(builds, total)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  using Build = Response::Data::Build;
  using Positive = Build::PerkProduce::Positive;
  using Negative = Build::PerkProduce::Negative;
  using RaidOrder = Build::Raids::RaidOrder;

  // Every building of the region the client knows, the player's included, by building id.
  static LiveMap<Build> AllBuilds;
  // The player's buildings.
  static LiveMap<Build> OnlyMyBuilds;
  // Every produced-perk line and every need seen in a merged record, by instance id.
  static LiveMap<Positive> AllPositivePerks;
  static LiveMap<Negative> AllNegativePerks;
  // The last complete lists of the region's and of the player's buildings; their records are let go
  // once merged (MergeStoredResponses). A load that merges as it goes keeps only its last page here.
  static Response BuildsResponse;
  static Response OnlyMyBuildsResponse;

  static inline eng::Event<std::string> OnBuildChanged;
  static inline eng::Event<> OnBuildsResponseGetted;
  static inline eng::Event<std::string> OnPerkProduced;
  static inline eng::Event<Build, Build> OnBuildTranslate;
  static inline eng::Event<Build, RaidOrder> OnRaidAttack;

  static constexpr int32_t PageSize = 20;
  static std::string Path();

  // A new start: every live map starts empty, and a running paged load is stopped with its page's request.
  // The stored responses are kept.
  static void GameStarted();
  // Loads the region's buildings (or the player's) in pages of PageSize into BuildsResponse (or
  // OnlyMyBuildsResponse), raises OnBuildsResponseGetted and calls onSuccess; single flight. The records are
  // not merged here, unless mergeAsLoaded: then each page's request is sent first and the page before it
  // (or the last page that such a load before it left) is merged while it is on its way; the building
  // channels those merges subscribe wait for MergeStoredResponses, where the records were merged
  // otherwise. The stored response then holds the last page, which MergeStoredResponses or the next such
  // load merges.
  static void GetBuildsCombine(bool onlyMyBuilds, Callback onSuccess, Callback onFailure, bool mergeAsLoaded = false);
  // The same in one request of up to 1000 buildings; single flight.
  static void GetBuilds(bool onlyMyBuilds, Callback onSuccess, Callback onFailure);
  // Merges one record into the maps, subscribes its building channel, plays the owner's effects and raises
  // the change events; every listener finds the new record already stored.
  static void UpdateBuild(const Build& build);
  // Subscribes the building channels that merges during loads held back, in their order; then merges the
  // stored region records, then the player's, as UpdateBuild does, and lets go of them: the maps hold
  // every record from then on (the responses keep their totals).
  static void MergeStoredResponses();
  // Drops the building from AllBuilds and OnlyMyBuilds; the perk maps stay and no event is raised.
  static void RemoveBuild(const std::string& buildId);

  // True when the produced-perk line is known and linked to a need; an unknown id logs an error.
  static bool IsPerkLinked(const std::string& perkInstanceId);
  // As above; a linked line also sets badLink (its stock outgrows the link), which is left as it was
  // otherwise.
  static bool IsPerkLinked(const std::string& perkInstanceId, bool& badLink);

 private:
  static eng::Task BuildsCombineProcess(SingleFlight::Guard guard, bool onlyMyBuilds, bool mergeAsLoaded,
                                        Callback onSuccess, Callback onFailure);
  static eng::Task BuildsProcess(SingleFlight::Guard guard, bool onlyMyBuilds, Callback onSuccess,
                                 Callback onFailure);
  static void StoreResponse(bool onlyMyBuilds, Response response);
  // Merges the records of stored as UpdateBuild does and lets go of them.
  static void MergeRecords(Response& stored);
  // Merges the page a merging load left, holding back the channels it subscribes.
  static void MergeLeftPage();
  static void ListenBuild(const std::string& buildId);
  static void ListenHeldBuilds();
  // The merge's step for the player's map, with its effects on the build point.
  static void MergeOwn(const Build& build);
  static void MergePerks(const Build& build);
  static void SendRentAnalytics(const Build& build);

  static inline SingleFlight _buildsCombineProcess;
  // The running paged load, so that a new start can stop it.
  static inline eng::TaskHandle _buildsCombineTask;
  static inline SingleFlight _buildsProcess;
  // The stored response whose records a merging load left unmerged; none when there are none.
  static inline Response* _leftPage = nullptr;
  static inline bool _holdListens = false;
  static inline std::vector<std::string> _heldListens;
};
