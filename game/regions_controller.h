#pragma once
// The region list of the player's city and the day cycle of each region.
#include <cstdint>
#include <string>
#include <vector>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class RegionsController {
 public:
  struct Request {
    eng::json::NullableString token;
    eng::json::NullableString cityId;
    eng::json::NullableString regionId;
    TARVOSA_RECORD(token, cityId, regionId)
  };
  struct Response {
    struct Data {
      struct Region {
        struct Users {
          int32_t limit = 0;
          int32_t count = 0;
          TARVOSA_RECORD(limit, count)
        };
        struct Matrix {
          int32_t x = 0;
          int32_t y = 0;
          int32_t total = 0;
          TARVOSA_RECORD(x, y, total)
        };
        struct Position {
          int32_t x = 0;
          int32_t y = 0;
          TARVOSA_RECORD(x, y)
        };
        // The day cycle: duration is the real seconds of one game day, time the seconds of it passed.
        struct Day {
          int64_t duration = 0;
          int32_t day = 0;
          int64_t time = 0;
          TARVOSA_RECORD(duration, day, time)
        };
        Users user;
        Matrix matrix;
        eng::json::NullableString _id;
        eng::json::NullableString cityId;
        eng::json::NullableString name;
        eng::json::NullableString description;
        Position position;
        int64_t createdAt = 0;
        Day day;
        TARVOSA_RECORD(user, matrix, _id, cityId, name, description, position, createdAt, day)
      };
      std::vector<Region> regions;
      int32_t total = 0;
      TARVOSA_RECORD(regions, total)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  using Region = Response::Data::Region;
  using RegionTimeChangedEvent = eng::Event<std::string>;

  // The last region list with the day values of later pushes written in; empty until the first load.
  static Response RegionsResponse;
  static inline eng::Event<> OnRegionsResponseGetted;
  static inline RegionTimeChangedEvent OnRegionTimeChanged;

  static std::string Path();
  // Loads the region list (single flight): stores it, raises OnRegionsResponseGetted, calls onSuccess.
  static void GetRegions(const std::string& cityId, const std::string& regionId, Callback onSuccess,
                         Callback onFailure);

  // Copies the first cached region with this id into region; false leaves region untouched.
  static bool GetRegionById(const std::string& regionId, Region& region);
  // Writes pushed day values into the cached region and raises OnRegionTimeChanged; false for a region
  // that is not cached.
  static bool SetRegionTimeAndDuration(const std::string& regionId, int64_t time, int64_t duration);

 private:
  static eng::Task RegionsProcess(SingleFlight::Guard guard, Request request, Callback onSuccess, Callback onFailure);

  static inline SingleFlight _regionsProcess;
};
