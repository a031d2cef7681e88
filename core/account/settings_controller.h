#pragma once
// The global game settings, loaded once at start-up: the per-level table keyed "level" + number, the
// settings version, the default region parameters and the racket rules.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class SettingsController : public eng::Component {
 public:
  // The body of "/settings/list": name null; this call carries no token.
  struct Request {
    eng::json::NullableString name;
    TARVOSA_RECORD(name)
  };

  struct GetSettingsResponse {
    struct Data {
      struct Level {
        struct AdsRewards {
          int64_t daily = 0;
          int64_t fixed = 0;  // reward for watching one advert
          TARVOSA_RECORD(daily, fixed)
        };
        struct LoginReward {
          int day = 0;
          int64_t reward = 0;
          TARVOSA_RECORD(day, reward)
        };
        int newDwellersCount = 0;
        int64_t experienceThreshold = 0;
        int businessRatingReq = 0;
        AdsRewards adsRewards;
        std::vector<LoginReward> loginRewards;
        TARVOSA_RECORD(newDwellersCount, experienceThreshold, businessRatingReq, adsRewards, loginRewards)
      };
      struct DefaultRegionParams {
        int64_t dayDuration = 0;
        int usersLimit = 0;
        TARVOSA_RECORD(dayDuration, usersLimit)
      };
      struct Racket {
        int victimMinLevel = 0;
        int64_t victimMinBalance = 0;
        int64_t victimListPrice = 0;
        int64_t price = 0;
        int stolePercent = 0;
        int mafiaStolePercent = 0;
        TARVOSA_RECORD(victimMinLevel, victimMinBalance, victimListPrice, price, stolePercent, mafiaStolePercent)
      };

      std::map<std::string, Level> LevelSettings;
      int version = 0;
      int64_t userInitialBalance = 0;
      float buildDestroyMultiplexor = 0;
      int newUserDwellerCount = 0;
      int64_t dwellerInitialBalance = 0;
      std::vector<std::string> buildCategories;
      std::vector<std::string> dwellerCategories;
      std::vector<std::string> perkTypes;
      int perkSellFeePercent = 0;
      float dwellersIncreaseRate = 0;
      float dwellersDecreaseRate = 0;
      DefaultRegionParams defaultRegionParams;
      Racket racket;
      TARVOSA_RECORD(LevelSettings, version, userInitialBalance, buildDestroyMultiplexor, newUserDwellerCount,
                     dwellerInitialBalance, buildCategories, dwellerCategories, perkTypes, perkSellFeePercent,
                     dwellersIncreaseRate, dwellersDecreaseRate, defaultRegionParams, racket)
    };

    std::string status;
    Data data;
    std::string timestamp;  // this reply sends it as text
    TARVOSA_RECORD(status, data, timestamp)
    // The version gate cannot pass a version it cannot read.
    static std::vector<std::string_view> RequiredFields() { return {"data.version"}; }
  };

  static GetSettingsResponse SettingsResponse;

  static std::string Path();

  // Single-flight; a second call while one runs logs its busy message and calls onFailure.
  static void GetSettings(Callback onSuccess, Callback onFailure);
  // Players per region: the upper bound of the free street search.
  static int GetMaxPlayers();
  // The advert reward of the player's level; 0 when the level has no entry.
  static int64_t GetAdPrice();

 private:
  static eng::Task SettingsProcess(SingleFlight::Guard guard, Callback onSuccess, Callback onFailure);

  static SingleFlight _settingsProcess;
};
