/*
 * Defines the city-list records and the static interface that loads them. One reply, one event and
 * one single-flight slot are shared by the whole program. A caller starts GetCities, waits for its
 * callback or the event, and then reads the cities from CitiesResponse.
 */
#pragma once
// The city list of the map.
#include <cstdint>
#include <string>
#include <vector>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class CitiesController {
 public:
  struct Request {
    eng::json::NullableString token;
    eng::json::NullableString cityId;
    TARVOSA_RECORD(token, cityId)
  };
  struct Response {
    struct Data {
      struct City {
        struct Matrix {
          int32_t x = 0;
          int32_t y = 0;
          int32_t total = 0;
          TARVOSA_RECORD(x, y, total)
        };
        Matrix matrix;
        eng::json::NullableString _id;
        eng::json::NullableString name;
        eng::json::NullableString description;
        TARVOSA_RECORD(matrix, _id, name, description)
      };
      std::vector<City> cities;
      int32_t total = 0;
      TARVOSA_RECORD(cities, total)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  using City = Response::Data::City;

  // The last city list; empty until the first load.
  static Response CitiesResponse;
  // Carries no payload, because CitiesResponse has already been replaced when it is raised. It
  // comes before the caller's onSuccess, and a failed load does not raise it.
  static inline eng::Event<> OnCitiesResponseGetted;

  static std::string Path();
  // Loads the city list (single flight): stores it, raises OnCitiesResponseGetted, calls onSuccess.
  static void GetCities(const std::string& cityId, Callback onSuccess, Callback onFailure);

 private:
  static eng::Task CitiesProcess(SingleFlight::Guard guard, std::string cityId, Callback onSuccess, Callback onFailure);

  // Entered in GetCities before the process starts; a call that finds it busy is refused with
  // onFailure, not queued.
  static inline SingleFlight _citiesProcess;
};
