#pragma once
// The streets of the player's region with their rent points, rent prices and rental orders.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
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
          int32_t rent = 0;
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
    int32_t price = 0;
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

  // Copies the first cached street of this owner into street; false leaves street untouched.
  static bool GetStreetByOwnerId(const std::string& ownerId, Street& street);
  // The same with street cleared first.
  static bool GetStreetByOwnerIdOut(const std::string& ownerId, Street& street);
  // street is cleared, then the first cached street at this position is copied.
  static bool GetStreetByPosition(Postion position, Street& street);
  // The first position (x, 1), x from 1 to playerLimit, that no cached street takes; false and (0, 0)
  // when every one is taken.
  static bool GetFreeCoords(int32_t playerLimit, Postion& result);
  // The rent price of the rent point (x, y) of the street owned by streetOwnerId; false and -1 when the
  // street or the point is not cached.
  static bool TryToGetRentPrice(const std::string& streetOwnerId, int32_t x, int32_t y, int32_t& price);

 private:
  enum class RentPointWrite { Written, NoStreet, NoPoint };
  // Writes a pushed rent price into the cached point and raises OnRentPointUpdate when it is there.
  static RentPointWrite WriteRentPrice(const std::string& streetId, int32_t x, int32_t y, int32_t newPrice);
};
