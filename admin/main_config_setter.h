#pragma once
// The full configuration editor's loader and saver: it signs in and loads the whole settings record when it
// starts, saves one {name, value} at a time and loads the record again after every save, raising
// OnSettingsResponseChanged after every load. A save while another save or its load runs is refused.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/raw_value.h"
#include "engine/json/record.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

class MainConfigSetter : public eng::Component {
 public:
  // The list call's body: an empty object, no token.
  struct SettingsRequest {
    template <class Visitor>
    void VisitFields(Visitor&&) const {}
    template <class Visitor>
    void VisitFields(Visitor&&) {}
  };
  struct SettingsResponse {
    struct Data {
      struct LevelSettings {
        struct LoginReward {
          int64_t day = 0;
          int64_t reward = 0;
          TARVOSA_RECORD(day, reward)
        };
        struct AdsRewards {
          int64_t daily = 0;
          int64_t fixed = 0;
          TARVOSA_RECORD(daily, fixed)
        };
        int64_t newDwellersCount = 0;
        int64_t experienceThreshold = 0;
        int64_t businessRatingReq = 0;
        std::vector<LoginReward> loginRewards;
        AdsRewards adsRewards;
        TARVOSA_RECORD(newDwellersCount, experienceThreshold, businessRatingReq, loginRewards, adsRewards)
      };
      int64_t version = 0;
      int64_t onlySelfDwellers = 0;
      int64_t pushMinIntervall = 0;
      int64_t userInitialBalance = 0;
      int64_t userBankruptBalance = 0;
      double buildDestroyMultiplexor = 0;
      int64_t newUserDwellerCount = 0;
      int64_t dwellerInitialBalance = 0;
      bool dwellerInfiniteBalance = false;
      std::vector<std::string> buildCategories;
      std::vector<std::string> dwellerCategories;
      int64_t perkSellFeePercent = 0;
      // Rates and coefficients are read whole, fraction included.
      double dwellersIncreaseRate = 0;
      double dwellersDecreaseRate = 0;
      int64_t ratingCalcPeriod = 0;
      double BusinessGoodRatingCoeff = 0;
      double BusinessNormalRatingCoeff = 0;
      double BusinessBadRatingCoeff = 0;
      int64_t BusinessGoodRatingPerkPriceChangePercent = 0;
      int64_t BusinessNormalRatingPerkPriceChangePercent = 0;
      int64_t BusinessBadRatingPerkPriceChangePercent = 0;
      std::map<std::string, LevelSettings> levelSettings;
      std::vector<std::string> adsViewRewards;
      TARVOSA_RECORD(version, onlySelfDwellers, pushMinIntervall, userInitialBalance, userBankruptBalance,
                     buildDestroyMultiplexor, newUserDwellerCount, dwellerInitialBalance, dwellerInfiniteBalance,
                     buildCategories, dwellerCategories, perkSellFeePercent, dwellersIncreaseRate,
                     dwellersDecreaseRate, ratingCalcPeriod, BusinessGoodRatingCoeff, BusinessNormalRatingCoeff,
                     BusinessBadRatingCoeff, BusinessGoodRatingPerkPriceChangePercent,
                     BusinessNormalRatingPerkPriceChangePercent, BusinessBadRatingPerkPriceChangePercent,
                     levelSettings, adsViewRewards)
    };
    Data data;
    TARVOSA_RECORD(data)
  };
  // value: a JSON integer, decimal or boolean.
  struct ChangeParamRequest {
    eng::json::NullableString token;
    std::string name;
    eng::json::RawValue value;
    TARVOSA_RECORD(token, name, value)
  };

  static inline eng::Handle<MainConfigSetter> Instance;
  static inline eng::Event<> OnSettingsResponseChanged;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Saves one value; refused with "Already set.." while a save runs.
  void SettingsSet(const std::string& valueName, eng::json::Document tempValue, Callback onSuccess = {},
                   Callback onFailure = {});
  void ChangeVersion();
  bool IsSaving() const { return _settingsSetProcess.IsBusy(); }

  bool Init = false;
  SettingsResponse CurrentSettingsResponse;
  eng::Handle<eng::ui::Button> _changeVersionButton;
  eng::Handle<eng::ui::InputField> _versionText;

 private:
  eng::Task OpenProcess();
  eng::Task LoadProcess(Callback onSuccess, Callback onFailure);
  eng::Task SaveProcess(SingleFlight::Guard guard, ChangeParamRequest request, Callback onSuccess,
                        Callback onFailure);

  SingleFlight _settingsSetProcess;
  eng::ui::UiListenerId _versionListener{};
};
