#pragma once
// The streets of the player's region with their rent points, rent prices and rental orders.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class StreetsController {
 public:
  struct Postion {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Postion&) const = default;
    TARVOSA_RECORD(x, y)
  };
  struct Request {
    eng::json::NullableString token;
    eng::json::NullableString regionId;
    int32_t limit = 0;
    TARVOSA_RECORD(token, regionId, limit)
  };
  struct Response {
    struct Data {
      struct Street {
        struct Matrix {
          int32_t x = 0;
          int32_t y = 0;
          int32_t total = 0;
          TARVOSA_RECORD(x, y, total)
        };
        // A rent point: (x, y) is the server position of the build point.
        struct Point {
          int64_t rent = 0;
          eng::json::NullableString _id;
          int32_t x = 0;
          int32_t y = 0;
          TARVOSA_RECORD(rent, _id, x, y)
        };
        Matrix matrix;
        eng::json::NullableString _id;
        eng::json::NullableString cityId;
        eng::json::NullableString regionId;
        eng::json::NullableString name;
        eng::json::NullableString description;
        // x is the id of the street slot that shows the street; y is 1 for streets the client creates.
        Postion position;
        eng::json::NullableString owner;
        std::vector<Point> points;
        TARVOSA_RECORD(matrix, _id, cityId, regionId, name, description, position, owner, points)
      };
      std::vector<Street> streets;
      int32_t total = 0;
      TARVOSA_RECORD(streets, total)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  using Street = Response::Data::Street;

  struct RentPriceEditRequest {
    eng::json::NullableString token;
    int64_t price = 0;
    Postion position;
    TARVOSA_RECORD(token, price, position)
  };
  struct RentalPointsRequest {
    eng::json::NullableString token;
    eng::json::NullableString streetId;
    Postion position;
    TARVOSA_RECORD(token, streetId, position)
  };
  struct RentalPointsApplyRequest {
    eng::json::NullableString token;
    TARVOSA_RECORD(token)
  };
  struct RentalOrderList {
    struct Data {
      // Another player's request to build on a rent point.
      struct Order {
        struct Location {
          eng::json::NullableString cityId;
          eng::json::NullableString regionId;
          eng::json::NullableString streetId;
          TARVOSA_RECORD(cityId, regionId, streetId)
        };
        struct Position {
          int32_t angle = 0;
          bool rental = false;
          int32_t x = 0;
          int32_t y = 0;
          TARVOSA_RECORD(angle, rental, x, y)
        };
        Location location;
        Position position;
        eng::json::NullableString _id;
        eng::json::NullableString owner;
        eng::json::NullableString name;
        eng::json::NullableString typeId;
        int64_t createdAt = 0;
        TARVOSA_RECORD(location, position, _id, owner, name, typeId, createdAt)
      };
      std::vector<Order> orders;
      int32_t total = 0;
      TARVOSA_RECORD(orders, total)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  using Order = RentalOrderList::Data::Order;
  // Street id, x and y of the rent point whose price changed.
  using RentPointUpdateEvent = eng::Event<std::string, int32_t, int32_t>;

  // The last street list of the region, with the rent prices of later pushes written in.
  static Response StreetsResponse;
  static inline eng::Event<> OnStreetsResponseGetted;
  static inline RentPointUpdateEvent OnRentPointUpdate;

  // Streets asked for per load.
  static constexpr int32_t StreetsLimit = 40;

  static std::string Path();
  static std::string RentalOrdersPath();
  // None for an id that cannot name a path segment.
  static std::optional<std::string> RentPricePath(const std::string& streetId);
  static std::optional<std::string> RentalApplyPath(const std::string& orderId);

  // Loads the street list of the player's region through the request queue: stores it, raises
  // OnStreetsResponseGetted, calls onSuccess.
  static void UpdateStreets(Callback onSuccess, Callback onFailure);
  // Asks the server (single flight) to set the rent price of the point (x, y) of a street; the cached price
  // changes when the region channel pushes it.
  static void SetRentPrice(int64_t newPrice, const std::string& streetId, int32_t x, int32_t y, Callback onSuccess,
                           Callback onFailure);
  // Lists, through the request queue, the rental orders of the point (x, y) of the street owned by
  // streetOwnerId and hands them to onSuccess; nothing is stored.
  static void RentalOrdersList(const std::string& streetOwnerId, int32_t x, int32_t y,
                               std::function<void(const RentalOrderList&)> onSuccess, Callback onFailure);
  // Accepts a rental order (single flight); the new building arrives on the region channel.
  static void RentalApply(const std::string& orderId, Callback onSuccess, Callback onFailure);
  // The region channel's rent price: written into the cached point; a point the cached street lacks
  // reloads the list and the event follows the reload; an unknown street is ignored.
  static void SetRentPrice(const std::string& streetId, int32_t x, int32_t y, int64_t newPrice);

  // The signed-in player's street; streetName is not used.
  static bool GetPlayerStreet(const std::string& streetName, Street& street);
  // Copies the first cached street of this owner into street; false leaves street untouched.
  static bool GetStreetByOwnerId(const std::string& ownerId, Street& street);
  // The same with street cleared first.
  static bool GetStreetByOwnerIdOut(const std::string& ownerId, Street& street);
  // Logs how many streets each owner of streetsResponse has, in the order first seen, then the totals.
  static void DebugMultyAccount(const Response& streetsResponse);
  // street is cleared, then the first cached street at this position is copied.
  static bool GetStreetByPosition(Postion position, Street& street);
  // The first position (x, 1), x from 1 to the settings' player limit of a region, that no cached street
  // takes; false and (0, 0) when every one is taken.
  static bool GetFreeCoords(Postion& result);
  static bool GetFreeCoords(int32_t playerLimit, Postion& result);
  // The rent price of the rent point (x, y) of the street owned by streetOwnerId; false and -1 when the
  // street or the point is not cached.
  static bool TryToGetRentPrice(const std::string& streetOwnerId, int32_t x, int32_t y, int64_t& price);
  // contains gets the typeId of every order of the signed-in player, in order; true when there is one.
  static bool AlreadyContainsClientRequest(const std::vector<Order>& orders, std::vector<std::string>& contains);

 private:
  static eng::Task StreetsProcess(Callback onSuccess, Callback onFailure);
  static eng::Task SetRentPriceProcess(SingleFlight::Guard guard, std::string streetId, RentPriceEditRequest request,
                                       Callback onSuccess, Callback onFailure);
  static eng::Task RentalOrdersProcess(RentalPointsRequest request, std::function<void(const RentalOrderList&)> onSuccess,
                                       Callback onFailure);
  static eng::Task RentalApplyProcess(SingleFlight::Guard guard, std::string orderId, Callback onSuccess,
                                      Callback onFailure);

  static inline SingleFlight _setRentPriceProcess;
  static inline SingleFlight _rentalApplyProcess;

  enum class RentPointWrite { Written, NoStreet, NoPoint };
  // Writes a pushed rent price into the cached point and raises OnRentPointUpdate when it is there.
  static RentPointWrite WriteRentPrice(const std::string& streetId, int32_t x, int32_t y, int64_t newPrice);
};
