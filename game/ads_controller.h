#pragma once
// Rewarded-advert views registered with the game server; the server's view id is the advert's server-side id.
#include <cstdint>
#include <functional>
#include <string>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class AdsController {
 public:
  struct Request {
    eng::json::NullableString token;
    std::string name;
    TARVOSA_RECORD(token, name)
  };
  struct RequestForFastBuilding {
    eng::json::NullableString token;
    std::string name = "buildfaster30";
    std::string buildId;
    TARVOSA_RECORD(token, name, buildId)
  };
  struct Response {
    struct Data {
      bool activated = false;
      std::string _id;
      std::string name;
      int64_t amount = 0;
      int64_t createdAt = 0;
      TARVOSA_RECORD(activated, _id, name, amount, createdAt)
    };
    std::string status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  using OnResponse = std::function<void(const Response&)>;

  // Busy: "Ads is already in process..." and onFailure.
  static void ShowAds(const std::string& adsType, OnResponse onSuccess, Callback onFailure);
  // Its own slot; busy: "Ads for fastbuilding is already in process..." and onFailure.
  static void ShowAdsForFastBuilding(const std::string& buildId, OnResponse onSuccess, Callback onFailure);
  // A test GET of the advert reward endpoint on the host "ads.test_host" (by default the API address), 5 s
  // from now, with the test order id and signature of "ads.test_oid" and "ads.test_hmac"; logs the reply.
  static void TestReward(const std::string& adsId);

 private:
  static eng::Task TestRewardProcess(std::string adsId);
  template <class Body>
  static eng::Task ViewProcess(SingleFlight::Guard guard, Body request, OnResponse onSuccess, Callback onFailure);

  static inline SingleFlight _adsProcess;
  static inline SingleFlight _adsForFastBuildingProcess;
};
