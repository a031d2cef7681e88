#pragma once
// Building and perk actions: placing, starting, demolishing and cancelling buildings, supplier offers,
// alliances, one-off purchases and sales. Replies carry only a status; the changed buildings arrive as
// pushes and go through the building merge.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/net/request_controller.h"
#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class BuildController : public RequestController {
 public:
  // Body of "/build/create".
  struct BuildRequest {
    struct Position {
      int32_t x = 0;
      int32_t y = 0;
      int32_t angle = 0;
      TARVOSA_RECORD(x, y, angle)
    };
    eng::json::NullableString token;
    eng::json::NullableString streetId;
    eng::json::NullableString typeId;
    Position position;
    bool withStart = false;
    TARVOSA_RECORD(token, streetId, typeId, position, withStart)
  };
  struct DestroyRequest {
    eng::json::NullableString token;
    // true: at once, without the demolition timer.
    bool momentum = false;
    TARVOSA_RECORD(token, momentum)
  };
  struct CancelBuildingRequest {
    eng::json::NullableString token;
    TARVOSA_RECORD(token)
  };
  // Supplier offers for a needed catalogue perk in a region.
  struct PerkConnectionsRequest {
    eng::json::NullableString token;
    eng::json::NullableString perkId;
    eng::json::NullableString regionId;
    TARVOSA_RECORD(token, perkId, regionId)
  };
  // Links a need (perkId, an instance id) to a supplier line, or unlinks it.
  struct PerkConnectionRequest {
    eng::json::NullableString token;
    eng::json::NullableString perkId;
    eng::json::NullableString sellerPerkId;
    eng::json::NullableString sellerBuildId;
    bool remove = false;
    TARVOSA_RECORD(token, perkId, sellerPerkId, sellerBuildId, remove)
  };
  struct PerkBuyRequest {
    eng::json::NullableString token;
    eng::json::NullableString perkId;
    eng::json::NullableString sellerPerkId;
    eng::json::NullableString sellerBuildId;
    int32_t count = 0;
    TARVOSA_RECORD(token, perkId, sellerPerkId, sellerBuildId, count)
  };
  // Sells stock of a produced line to the transport centre.
  struct PerkSellRequest {
    eng::json::NullableString token;
    eng::json::NullableString perkId;
    int32_t count = 0;
    TARVOSA_RECORD(token, perkId, count)
  };
  // Ends the alliance of a perk line.
  struct CancelPerkingRequest {
    eng::json::NullableString token;
    eng::json::NullableString perkId;
    TARVOSA_RECORD(token, perkId)
  };
  struct PerkConnectionsResponse {
    struct Data {
      // One supplier offer: a free produced line (_id) of a building.
      struct Connection {
        struct Location {
          eng::json::NullableString cityId;
          eng::json::NullableString regionId;
          eng::json::NullableString streetId;
          TARVOSA_RECORD(cityId, regionId, streetId)
        };
        eng::json::NullableString buildId;
        eng::json::NullableString owner;
        Location location;
        eng::json::NullableString _id;
        float speed = 0;
        TARVOSA_RECORD(buildId, owner, location, _id, speed)
      };
      std::vector<Connection> connections;
      int32_t total = 0;
      TARVOSA_RECORD(connections, total)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  using Connection = PerkConnectionsResponse::Data::Connection;
  using ConnectionsCallback = std::function<void(const PerkConnectionsResponse&)>;

  static inline eng::Event<> OnBuildCreateResponseGetted;
  static inline eng::Event<> OnBuildDestroyResponseGetted;
  // An offers reply arrived; raised before its callback.
  static inline eng::Event<> OnPerkConnectionsResponseGetted;
  // A link or unlink was accepted; then one of the two below, by the supplier building's owner.
  static inline eng::Event<> OnPerkConnectionResponseGetted;
  static inline eng::Event<> OnPerkMineConnectionResponseGetted;
  static inline eng::Event<> OnPerkRegionConnectionResponseGetted;
  // Units bought or sold in an accepted call.
  static inline eng::Event<int> OnPerkBuy;
  static inline eng::Event<int> OnPerkSell;

  // Places a building of a type on a point of a street, started once built; single flight.
  static void CreateBuild(std::string streetId, std::string buildTypeId, BuildRequest::Position position,
                          Callback onSuccess, Callback onFailure);
  // Demolition on its timer, through the request queue.
  static void DestroyBuild(std::string buildId, Callback onSuccess, Callback onFailure);
  // Demolition at once, sent at once and unguarded.
  static void DestroyBuildMomentum(std::string buildId, Callback onSuccess, Callback onFailure);
  // Stops a construction; single flight.
  static void CancelBuilding(std::string buildInstanceId, Callback onSuccess, Callback onFailure);
  // The same sent at once and unguarded; it takes no part in the single flight above.
  static void CancelBuildingMomentum(std::string buildInstanceId, Callback onSuccess, Callback onFailure);
  // Starts a built building, through the request queue; every failure, the network's too, ends in onFailure.
  static void BuildActivation(std::string buildInstanceId, Callback onSuccess, Callback onFailure);
  // None for an id that cannot name a path segment.
  static std::optional<std::string> BuildStartActivityPath(const std::string& buildInstanceId);

  // Supplier offers for the needed catalogue perk catalogPerkId. queueMethod true: one at a time in call order
  // through the private queue; false: a running offers request of this kind is stopped and only the latest
  // one answers.
  static void PerkConnectios(std::string catalogPerkId, std::string regionId, ConnectionsCallback onSuccess,
                             Callback onFailure, bool queueMethod);
  // Links the need of buildInstanceId to a supplier line (remove: unlinks it); single flight.
  static void PerkConnection(std::string buildInstanceId, std::string negativePerkInstanceId,
                             std::string positivePerkInstanceId, std::string positiveBuildInstanceId, bool remove,
                             Callback onSuccess, Callback onFailure);
  // Buys count units once for the need of buildInstanceId; single flight.
  static void PerkBuy(std::string buildInstanceId, std::string negativePerkInstanceId,
                      std::string positivePerkInstanceId, std::string positiveBuildInstanceId, int32_t count,
                      Callback onSuccess, Callback onFailure);
  // Sells count units of a produced line to the transport centre, through the request queue. The count is
  // the caller's; the server checks it against the stock.
  static void PerkSell(std::string buildInstanceId, std::string perkId, int32_t count, Callback onSuccess,
                       Callback onFailure);
  // Ends the alliance of a perk line of buildInstanceId; single flight.
  static void CancelPerking(std::string perkInstanceId, std::string buildInstanceId, Callback onSuccess,
                            Callback onFailure);

 private:
  // What a status-only task logs besides the judge's lines.
  enum class Trace { None, Destroy, Cancel };
  // How the outcome reaches the caller: by the judge's verdicts, or onFailure on every failure.
  enum class Judging { Verdicts, SuccessRequest };

  static std::optional<std::string> BuildPath(const std::string& buildInstanceId, const char* action);

  // No url (a refused id): onFailure at once, nothing is sent.
  template <class Body>
  static eng::Task StatusProcess(SingleFlight::Guard guard, std::optional<std::string> url, Body body, Callback onSuccess,
                                 Callback onFailure, Trace trace, Judging judging);
  static eng::Task PerkConnectionsProcess(PerkConnectionsRequest request, ConnectionsCallback onSuccess,
                                          Callback onFailure);

  // The private queue of offers requests: one runs at a time, at most _maxQueueLength wait. It lives on the
  // scene's network host; a new host starts it afresh.
  static bool AddToQueue(eng::Task task, const Callback& onRefused);
  static void CheckQueue();
  static eng::Task NumeratorKiller(eng::Task task);
  static eng::Task QueueUpdate();

  static constexpr size_t _maxQueueLength = 20;
  static inline std::deque<eng::Task> _requestQueue;
  static inline eng::TaskHandle _currentQueueUnit;
  static inline eng::TaskHandle _queueUpdate;

  static inline SingleFlight _buildCreateProcess;
  static inline SingleFlight _cancelBuildingProcess;
  // The latest offers request of the screens; only latest-wins calls set it.
  static inline eng::TaskHandle _perkConnectionsProcess;
  static inline SingleFlight _perkConnectionProcess;
  static inline SingleFlight _perkBuyProcess;
  static inline SingleFlight _cancelPerkingProcess;
};
