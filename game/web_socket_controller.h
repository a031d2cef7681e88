#pragma once
// The game's realtime channels: listens, after every sign-in, to the player's channels (profile, personal
// events, advert notices) and the region's channel, and to one channel per building that the building merge
// stores. Every pushed message is cut out of its event frame, read as its record and handed to the merge
// functions of the replies; region and personal events go to their handler by event name. A frame or
// message that cannot be read is logged and dropped.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/net/socket_channels.h"
#include "engine/core/event.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"
#include "game/builds_controller.h"
#include "game/regions_controller.h"

class WebSocketController : public SocketChannels {
 public:
  using Build = BuildsController::Build;

  struct SimpleEventType {
    eng::json::NullableString event;
    TARVOSA_RECORD(event)
  };
  struct NewBuildMessage {
    struct Data {
      Build buildData;
      TARVOSA_RECORD(buildData)
    };
    eng::json::NullableString event;
    Data data;
    TARVOSA_RECORD(event, data)
  };
  struct BuildDestroyDoneMessage {
    struct Data {
      eng::json::NullableString buildId;
      TARVOSA_RECORD(buildId)
    };
    eng::json::NullableString event;
    Data data;
    TARVOSA_RECORD(event, data)
  };
  struct NewBuildOrderResponse {
    struct Data {
      Build buildData;
      TARVOSA_RECORD(buildData)
    };
    eng::json::NullableString event;
    Data data;
    TARVOSA_RECORD(event, data)
  };
  struct RentPriceResponse {
    struct Data {
      eng::json::NullableString streetId;
      int32_t x = 0;
      int32_t y = 0;
      int64_t rent = 0;
      TARVOSA_RECORD(streetId, x, y, rent)
    };
    eng::json::NullableString event;
    Data data;
    TARVOSA_RECORD(event, data)
  };
  // A region record at the top level of a region message: the region's day values.
  struct RegionMessage {
    using Region = RegionsController::Region;
    Region::Users users;
    Region::Matrix matrix;
    eng::json::NullableString _id;
    eng::json::NullableString cityId;
    eng::json::NullableString name;
    eng::json::NullableString description;
    Region::Position position;
    int64_t createdAt = 0;
    Region::Day day;
    TARVOSA_RECORD(users, matrix, _id, cityId, name, description, position, createdAt, day)
  };
  // Someone ordered a raid on the player.
  struct RaidOrderCreateEventResponse {
    eng::json::NullableString event;
    TARVOSA_RECORD(event)
    static inline eng::Event<RaidOrderCreateEventResponse> OnGetSocket;
  };
  struct RaidOrderCancelEventResponse {
    struct Data {
      eng::json::NullableString buildId;
      TARVOSA_RECORD(buildId)
    };
    eng::json::NullableString event;
    Data data;
    TARVOSA_RECORD(event, data)
    static inline eng::Event<RaidOrderCancelEventResponse> OnGetSocket;
  };
  struct RaidOrderApplyEventResponse {
    struct Data {
      eng::json::NullableString buildId;
      // The building's new owner.
      eng::json::NullableString newOwner;
      TARVOSA_RECORD(buildId, newOwner)
    };
    eng::json::NullableString event;
    Data data;
    TARVOSA_RECORD(event, data)
    static inline eng::Event<RaidOrderApplyEventResponse> OnGetSocket;
  };
  struct RacketData {
    eng::json::NullableString status;
    // User id of the racketeer.
    eng::json::NullableString racketer;
    int64_t amount = 0;
    TARVOSA_RECORD(status, racketer, amount)
  };
  struct RacketApplyEventResponse {
    eng::json::NullableString event;
    RacketData data;
    TARVOSA_RECORD(event, data)
    static inline eng::Event<RacketApplyEventResponse> OnGetSocket;
  };
  struct RacketListOpenEventResponse {
    eng::json::NullableString event;
    RacketData data;
    TARVOSA_RECORD(event, data)
    static inline eng::Event<RacketListOpenEventResponse> OnGetSocket;
  };
  struct RentOrderEventResponse {
    struct Data {
      eng::json::NullableString streetId;
      int32_t x = 0;
      int32_t y = 0;
      TARVOSA_RECORD(streetId, x, y)
    };
    eng::json::NullableString event;
    Data data;
    TARVOSA_RECORD(event, data)
    // Street id, x and y of the rent point.
    static inline eng::Event<std::string, int32_t, int32_t> OnOrderCreate;
    static inline eng::Event<std::string, int32_t, int32_t> OnOrderApply;
  };

  // A change of the player's place on the region's rating board.
  struct TopChangesMessage {
    int32_t oldPlace = 0;
    int32_t newPlace = 0;
    TARVOSA_RECORD(oldPlace, newPlace)
  };

  static inline WebSocketController* Instance = nullptr;

  void OnEnable() override;
  void OnDisable() override;

  void ListenUser();
  void ListenAds();
  void ListenRegion();
  void ListenUserEvents();
  // Subscribes the building's channel once; a repeated id only logs a warning.
  void ListenBuild(const std::string& buildInastanceId);
  const std::vector<std::string>& ListenedBuilds() const { return _alreadyListenedBuilds; }
  // Rating-board moves on user id + "_topChanges"; the game does not call it.
  void ListenTopChanges();
  // Loggers on the region, user-events and ads channels; the game does not call it.
  void ListenDebug();

  // The channel handlers, given the channel name and the raw event frame.
  void UserHandler(const std::string& channel, const std::string& frame);
  void AdsHandler(const std::string& channel, const std::string& frame);
  void RegionHandler(const std::string& channel, const std::string& frame);
  void UserEventsHandler(const std::string& channel, const std::string& frame);
  void BuildHandler(const std::string& channel, const std::string& frame);
  void TopChangesHandler(const std::string& channel, const std::string& frame);
  void DebugHandler(const std::string& channel, const std::string& frame);

  // Merges a pushed building record.
  void AddNewBuild(const Build& newBuild);
  // Empties the building's point and drops it from the building maps.
  void DestroyBuild(const std::string& buildId);

 private:
  std::vector<std::string> _alreadyListenedBuilds;  // in the order they were listened to
  std::unordered_set<std::string> _listenedBuildIds;  // the same ids, to look them up
  using ChannelHandler = void (WebSocketController::*)(const std::string&, const std::string&);
  // Subscribes the member handler under its name.
  void Listen(const std::string& channel, std::string_view name, ChannelHandler handler);
};
