#pragma once
// The catalogue of building types, sorted by price and indexed by type id.
#include <cstdint>
#include <string>
#include <vector>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"
#include "game/live_map.h"

class BuildsCatalogController {
 public:
  struct Response {
    struct Data {
      struct BuildType {
        struct Dwellers {
          eng::json::NullableString category;
          std::vector<int32_t> limits;
          TARVOSA_RECORD(category, limits)
        };
        struct Perks {
          struct Positive {
            eng::json::NullableString _id;
            eng::json::NullableString perkId;
            // Warehouse capacity.
            int32_t count = 0;
            TARVOSA_RECORD(_id, perkId, count)
          };
          struct Negative {
            eng::json::NullableString _id;
            eng::json::NullableString perkId;
            // Units needed per period, sent as text.
            eng::json::NullableString opponentPerkCount;
            TARVOSA_RECORD(_id, perkId, opponentPerkCount)
          };
          std::vector<Positive> positive;
          std::vector<Negative> negative;
          TARVOSA_RECORD(positive, negative)
        };
        Dwellers dwellers;
        Perks perks;
        int64_t buildingTime = 0;
        eng::json::NullableString _id;
        eng::json::NullableString name;
        eng::json::NullableString description;
        int64_t price = 0;
        int64_t dwellersRent = 0;
        int64_t landRent = 0;
        eng::json::NullableString buildCategory;
        int32_t minUserLevel = 0;
        TARVOSA_RECORD(dwellers, perks, buildingTime, _id, name, description, price, dwellersRent, landRent,
                       buildCategory, minUserLevel)
      };
      std::vector<BuildType> buildTypes;
      TARVOSA_RECORD(buildTypes)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  using BuildType = Response::Data::BuildType;

  // The last catalogue, its list sorted by price, cheapest first.
  static Response BuildsCatalogResponse;
  // Every type ever loaded by id, in the order ids were first seen.
  static LiveMap<BuildType> AllBuilds;
  static inline eng::Event<> OnBuildsCatalogResponseGetted;

  static std::string Path();
  // Loads the catalogue (single flight): stores and indexes it, raises OnBuildsCatalogResponseGetted, calls
  // onSuccess.
  static void GetBuildsCatalog(Callback onSuccess, Callback onFailure);

  // Stores a catalogue reply: sorts its list by price (equal prices keep server order) and upserts every
  // type into AllBuilds in that order.
  static void SetBuildsCatalog(Response response);

 private:
  static eng::Task BuildsCatalogProcess(SingleFlight::Guard guard, Callback onSuccess, Callback onFailure);

  static inline SingleFlight _buildsCatalogProcess;
};
