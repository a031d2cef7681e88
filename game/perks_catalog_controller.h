#pragma once
// The perk catalogue and the pairing of needed perks with the perks that supply them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class PerksCatalogController {
 public:
  struct Response {
    struct Data {
      struct Perk {
        int64_t cost = 0;
        // Opposite perks; the first one pairs a needed perk with its supplier.
        std::vector<eng::json::NullableString> antipods;
        eng::json::NullableString _id;
        eng::json::NullableString name;
        eng::json::NullableString perkType;
        // Seconds of one cycle.
        int64_t duration = 0;

        // Units per second, 1 / duration; 0 for a perk without a duration.
        float GetPower() const;

        TARVOSA_RECORD(cost, antipods, _id, name, perkType, duration)
      };
      std::vector<Perk> perks;
      TARVOSA_RECORD(perks)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  using Perk = Response::Data::Perk;

  static Response PerksCatalogResponse;
  static inline eng::Event<> OnPerksCatalogResponseGetted;

  static std::string Path();
  // Loads the catalogue (single flight): stores it, raises OnPerksCatalogResponseGetted, calls onSuccess.
  static void GetPerksCatalog(Callback onSuccess, Callback onFailure);

  // Copies the first catalogue perk with this id into perk; false leaves perk as it was.
  static bool GetPerkByPerkItemId(const std::string& itemId, Perk& perk);
  // The same with perk cleared first.
  static bool GetPerkByPerkItemIdOut(const std::string& itemId, Perk& perk);
  // Copies the first perk, in catalogue order, whose antipods hold antipodItemId.
  static bool GetPositivePerkByNegativePerkId(const std::string& antipodItemId, Perk& perk);

  // Distinct ids of the perks some building type needs, or produces, in first-seen order.
  static const std::vector<std::string>& GetNegativePerksIds();
  static const std::vector<std::string>& GetPositivePerksIds();
  // The produced perk paired with a needed one, and the needed perk paired with a produced one; unset
  // when there is no pair.
  static eng::json::NullableString GetAntipodFromNegative(const std::string& negativeCatalogPerkId);
  static eng::json::NullableString GetAntipodFromPositive(const std::string& positiveCatalogPerkId);

  // Rebuilds the id lists and the pairings from the building-type and perk catalogues.
  static void InitSplitedCollections();
  // Forgets the derived lists and pairings, which a catalogue reload keeps (tests).
  static void ResetForTests();

 private:
  static eng::Task PerksCatalogProcess(SingleFlight::Guard guard, Callback onSuccess, Callback onFailure);

  static inline SingleFlight _perksCatalogProcess;
  static inline std::vector<std::string> _negativePerksIds;
  static inline std::vector<std::string> _positivePerksIds;
  static inline std::map<std::string, std::string> _negativeByPositive;
  static inline std::map<std::string, std::string> _positiveByNegative;
};
