#pragma once
// The admin calls of the building-type catalogue: list (enabled or disabled types), edit one type, create
// one. Each kind runs one at a time as a frame task on the host component (edit and create share a mark); a
// second call while one runs logs its busy line and runs no callback.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/raw_value.h"
#include "engine/json/record.h"

class BuildEditor {
 public:
  struct BuildsRequest {
    eng::json::NullableString token;
    std::string disabled;
    TARVOSA_RECORD(token, disabled)
  };
  struct Dwellers {
    eng::json::NullableString category;
    std::vector<int32_t> limits;
    TARVOSA_RECORD(category, limits)
  };
  struct BuildsResponse {
    struct Data {
      struct BuildType {
        struct Perks {
          struct Positive {
            eng::json::NullableString _id;
            eng::json::NullableString perkId;
            int32_t count = 0;
            TARVOSA_RECORD(_id, perkId, count)
          };
          struct Negative {
            eng::json::NullableString _id;
            eng::json::NullableString perkId;
            // A number or its text; fractions are kept.
            double opponentPerkCount = 0;
            TARVOSA_RECORD(_id, perkId, opponentPerkCount)
          };
          std::vector<Positive> positive;
          std::vector<Negative> negative;
          TARVOSA_RECORD(positive, negative)
        };
        // Named coefficients; fractions are kept.
        std::map<std::string, double> properties;
        eng::json::NullableString name;
        Dwellers dwellers;
        Perks perks;
        int64_t buildingTime = 0;
        eng::json::NullableString _id;
        eng::json::NullableString description;
        int64_t price = 0;
        int64_t dwellersRent = 0;
        int64_t landRent = 0;
        eng::json::NullableString buildCategory;
        int32_t minUserLevel = 0;
        TARVOSA_RECORD(properties, name, dwellers, perks, buildingTime, _id, description, price, dwellersRent,
                       landRent, buildCategory, minUserLevel)
      };
      std::vector<BuildType> buildTypes;
      int32_t total = 0;
      TARVOSA_RECORD(buildTypes, total)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  using BuildType = BuildsResponse::Data::BuildType;

  struct PositivePerk {
    eng::json::NullableString perkId;
    int64_t count = 0;
    TARVOSA_RECORD(perkId, count)
  };
  struct NegativePerk {
    eng::json::NullableString perkId;
    double opponentPerkCount = 0;
    TARVOSA_RECORD(perkId, opponentPerkCount)
  };
  // One entry of a type's perk list, written with its own keys.
  struct PerkEntry {
    eng::json::RawValue json;
    static PerkEntry Of(const PositivePerk& perk);
    static PerkEntry Of(const NegativePerk& perk);
  };

  // The fields an edit sends; a creation sends them with properties null, minUserLevel 0 and disabled false.
  struct BuildFields {
    std::string name;
    std::string description;
    int64_t price = 0;
    int64_t dwellersRent = 0;
    int64_t landRent = 0;
    std::string buildCategory;
    std::vector<int32_t> dwellersLimits;
    std::string dwellersCategory;
    int64_t buildingTime = 0;
    std::vector<PerkEntry> perks;
    std::optional<std::map<std::string, double>> properties;
    int32_t minUserLevel = 0;
    bool disabled = false;
  };

  struct BuildEditRequest {
    eng::json::NullableString token;
    eng::json::NullableString name;
    eng::json::NullableString description;
    int64_t price = 0;
    int64_t dwellersRent = 0;
    int64_t landRent = 0;
    eng::json::NullableString buildCategory;
    Dwellers dwellers;
    int64_t buildingTime = 0;
    std::vector<eng::json::RawValue> perks;
    std::optional<std::map<std::string, double>> properties;
    int32_t minUserLevel = 0;
    bool disabled = false;
    TARVOSA_RECORD(token, name, description, price, dwellersRent, landRent, buildCategory, dwellers, buildingTime,
                   perks, properties, minUserLevel, disabled)

    static BuildEditRequest Of(const BuildFields& fields);
  };

  // The last list reply, replaced whole by each successful list call.
  static BuildsResponse LastBuildsResponse;

  static void Builds(eng::Component* host, bool disabled, Callback onSuccess, Callback onFailure);
  // Sends fields to "/buildType/<id>/edit".
  static void Edit(eng::Component* host, const std::string& buildTypeId, const BuildFields& fields,
                   Callback onSuccess, Callback onFailure);
  // Sends fields to "/buildType/create" with properties null, minUserLevel 0 and disabled false.
  static void Add(eng::Component* host, BuildFields fields, Callback onSuccess, Callback onFailure);

  static void ResetForTests() { LastBuildsResponse = {}; }

 private:
  static eng::Task BuildsProcess(SingleFlight::Guard guard, bool disabled, Callback onSuccess, Callback onFailure);
  static eng::Task EditProcess(SingleFlight::Guard guard, std::string path, BuildEditRequest body,
                               Callback onSuccess, Callback onFailure);
  static eng::Task AddProcess(SingleFlight::Guard guard, BuildEditRequest body, Callback onSuccess,
                              Callback onFailure);

  static inline SingleFlight _buildsProcess;
  static inline SingleFlight _buildEditProcess;
};
