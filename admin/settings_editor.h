#pragma once
// The admin calls of the game settings: the list, and the change of one integer, decimal or level-table
// value. Each kind runs one at a time as a frame task on the host component (the three edit kinds apart);
// a second call while one runs logs its busy line and calls onFailure. Each call runs its callback before
// it clears its mark.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class SettingsEditor {
 public:
  struct GetSettingsRequest {
    eng::json::NullableString name;
    TARVOSA_RECORD(name)
  };
  struct GetSettingsResponse {
    struct Data {
      struct Level {
        int64_t newDwellersCount = 0;
        int64_t experienceThreshold = 0;
        int64_t businessRatingReq = 0;
        TARVOSA_RECORD(newDwellersCount, experienceThreshold, businessRatingReq)
      };
      std::map<std::string, Level> LevelSettings;
      int64_t userInitialBalance = 0;
      // A multiplier: read whole, fraction included.
      double buildDestroyMultiplexor = 0;
      int64_t newUserDwellerCount = 0;
      int64_t dwellerInitialBalance = 0;
      std::vector<std::string> buildCategories;
      std::vector<std::string> dwellerCategories;
      std::vector<std::string> perkTypes;
      int64_t perkSellFeePercent = 0;
      double dwellersIncreaseRate = 0;
      double dwellersDecreaseRate = 0;
      TARVOSA_RECORD(LevelSettings, userInitialBalance, buildDestroyMultiplexor, newUserDwellerCount,
                     dwellerInitialBalance, buildCategories, dwellerCategories, perkTypes, perkSellFeePercent,
                     dwellersIncreaseRate, dwellersDecreaseRate)
    };
    eng::json::NullableString status;
    Data data;
    eng::json::NullableString timestamp;
    TARVOSA_RECORD(status, data, timestamp)
  };
  using Level = GetSettingsResponse::Data::Level;
  using LevelTable = std::map<std::string, Level>;

  struct EditIntSettingsRequest {
    eng::json::NullableString token;
    std::string name;
    int64_t value = 0;
    TARVOSA_RECORD(token, name, value)
  };
  struct EditFloatSettingsRequest {
    eng::json::NullableString token;
    std::string name;
    double value = 0;
    TARVOSA_RECORD(token, name, value)
  };
  struct EditLevelSettingsRequest {
    eng::json::NullableString token;
    std::string name;
    LevelTable value;
    TARVOSA_RECORD(token, name, value)
  };

  // The last list reply; its level table is the reply's, whatever the letter case of its key.
  static GetSettingsResponse SettingsResponse;

  static void GetSettings(eng::Component* host, Callback onSuccess, Callback onFailure);
  static void EditIntSetting(eng::Component* host, const std::string& settingName, int64_t settingValue,
                             Callback onSuccess, Callback onFailure);
  static void EditFloatSetting(eng::Component* host, const std::string& settingName, double settingValue,
                               Callback onSuccess, Callback onFailure);
  // Logs the request, indented and without its token, before it is sent.
  static void EditLevelsSetting(eng::Component* host, const std::string& settingName, const LevelTable& settingValue,
                                Callback onSuccess, Callback onFailure);

  static void ResetForTests() { SettingsResponse = {}; }

 private:
  static eng::Task SettingsProcess(SingleFlight::Guard guard, Callback onSuccess, Callback onFailure);
  template <class Request>
  static eng::Task EditProcess(SingleFlight::Guard guard, Request request, Callback onSuccess, Callback onFailure);
  template <class Request>
  static void Edit(SingleFlight& mark, eng::Component* host, Request request, Callback onSuccess, Callback onFailure);

  static inline SingleFlight _settingsProcess;
  static inline SingleFlight _editIntProcess;
  static inline SingleFlight _editFloatProcess;
  static inline SingleFlight _editLevelsProcess;
};
