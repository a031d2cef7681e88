#pragma once
// The admin calls of the server's store products: create one, list them (the reply is only logged) and
// change the money one grants. Each kind runs one at a time as a frame task on the host component; a
// second call of a kind while one runs logs its busy line and runs no callback.
#include <string>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class StoreProductEditor {
 public:
  struct Rewards {
    double balance = 0;
    TARVOSA_RECORD(balance)
  };
  struct IAPCreateRequest {
    eng::json::NullableString token;
    eng::json::NullableString name;
    eng::json::NullableString description;
    eng::json::NullableString productId;
    eng::json::NullableString platform;
    double amount = 0;
    eng::json::NullableString currency;
    Rewards rewards;
    TARVOSA_RECORD(token, name, description, productId, platform, amount, currency, rewards)
  };
  struct IAPsGetRequest {
    eng::json::NullableString token;
    TARVOSA_RECORD(token)
  };
  struct IAPEditRequest {
    eng::json::NullableString token;
    Rewards rewards;
    TARVOSA_RECORD(token, rewards)
  };

  // The record is sent as it is: its caller fills the token.
  static void IAPCreate(eng::Component* host, const IAPCreateRequest& newIAP, Callback onSuccess, Callback onFailure);
  static void IAPsGet(eng::Component* host, Callback onSuccess, Callback onFailure);
  static void IAPEdit(eng::Component* host, const std::string& IAPId, const IAPEditRequest& newIAP, Callback onSuccess,
                      Callback onFailure);

 private:
  template <class Request>
  static eng::Task Process(SingleFlight::Guard guard, std::string path, Request request, bool logReply,
                           Callback onSuccess, Callback onFailure);

  static inline SingleFlight _IAPCreateProcess;
  static inline SingleFlight _IAPsGetProcess;
  static inline SingleFlight _IAPEditProcess;
};
