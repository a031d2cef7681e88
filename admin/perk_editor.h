#pragma once
// The admin calls of the perk catalogue: list (enabled or disabled perks), edit one perk, create a pair of a
// produced perk and the needed perk it supplies. Each kind runs one at a time as a frame task on the host
// component; a second call while one runs logs its busy line and runs no callback.
#include <cstdint>
#include <string>
#include <vector>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class PerkEditor {
 public:
  struct PerksRequest {
    eng::json::NullableString token;
    std::string disabled;
    TARVOSA_RECORD(token, disabled)
  };
  struct PerksResponse {
    struct Data {
      struct Perk {
        eng::json::NullableString name;
        int64_t cost = 0;
        std::vector<eng::json::NullableString> antipods;
        eng::json::NullableString _id;
        // "positive" for a produced perk, "negative" for a needed one.
        eng::json::NullableString perkType;
        int64_t duration = 0;
        TARVOSA_RECORD(name, cost, antipods, _id, perkType, duration)
      };
      std::vector<Perk> perks;
      int32_t total = 0;
      TARVOSA_RECORD(perks, total)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  using Perk = PerksResponse::Data::Perk;

  struct PositivePerkEditRequest {
    eng::json::NullableString token;
    int64_t cost = 0;
    eng::json::NullableString name;
    int64_t duration = 0;
    bool disabled = false;
    TARVOSA_RECORD(token, cost, name, duration, disabled)
  };
  struct NegativePerkEditRequest {
    eng::json::NullableString token;
    std::vector<eng::json::NullableString> antipods;
    eng::json::NullableString name;
    int64_t duration = 0;
    bool disabled = false;
    TARVOSA_RECORD(token, antipods, name, duration, disabled)
  };

  // The content of a new pair; a needed perk has no cost of its own.
  struct AddPerkPairRequest {
    struct PositivePerkAddRequest {
      eng::json::NullableString token;
      int64_t cost = 0;
      eng::json::NullableString name;
      int64_t duration = 0;
      std::string perkType = "positive";
      TARVOSA_RECORD(token, cost, name, duration, perkType)
    };
    struct NegativePerkAddRequest {
      eng::json::NullableString token;
      std::vector<eng::json::NullableString> antipods;
      eng::json::NullableString name;
      int64_t duration = 0;
      std::string perkType = "negative";
      TARVOSA_RECORD(token, antipods, name, duration, perkType)
    };
    std::string namePositive;
    std::string nameNegative;
    int64_t cost = 0;
    int64_t durationPositive = 0;
    int64_t durationNegative = 0;
  };
  struct AddPerkResponse {
    struct Data {
      int64_t cost = 0;
      std::vector<eng::json::NullableString> antipods;
      eng::json::NullableString _id;
      eng::json::NullableString name;
      eng::json::NullableString perkType;
      int64_t duration = 0;
      TARVOSA_RECORD(cost, antipods, _id, name, perkType, duration)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };

  // The last list reply, replaced whole by each successful list call.
  static PerksResponse LastPerksCatalogResponse;

  // Lists the enabled or the disabled perks into LastPerksCatalogResponse; calls back one frame later.
  static void GetPerksCatalog(eng::Component* host, bool disabled, Callback onSuccess, Callback onFailure);
  // Sends one perk's fields to "/perk/<id>/edit": cost for a produced perk, antipods for a needed one.
  static void PerksEdit(eng::Component* host, const Perk& perk, bool isDisabled, Callback onSuccess,
                        Callback onFailure);
  // Creates the produced perk, then the needed perk with it as its only antipod; onSuccess only when both
  // were created.
  static void PerkAdd(eng::Component* host, const AddPerkPairRequest& pair, Callback onSuccess, Callback onFailure);

  // Copies the first perk of the last list with this id into perk; false leaves perk as it was.
  static bool GetPerkByPerkId(const std::string& perkId, Perk& perk);

  static void ResetForTests() { LastPerksCatalogResponse = {}; }

 private:
  static eng::Task PerksCatalogProcess(SingleFlight::Guard guard, bool disabled, Callback onSuccess,
                                       Callback onFailure);
  static eng::Task PerksEditProcess(SingleFlight::Guard guard, Perk perk, bool isDisabled, Callback onSuccess,
                                    Callback onFailure);
  static eng::Task PerkAddProcess(SingleFlight::Guard guard, AddPerkPairRequest pair, Callback onSuccess,
                                  Callback onFailure);

  static inline SingleFlight _perksCatalogProcess;
  static inline SingleFlight _perksEditingProcess;
  static inline SingleFlight _perkPairAddingProcess;
};
