#pragma once
// Hands a store receipt to the game server, which checks it and credits the goods; they reach the client
// with the next profile.
#include <string>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class PurchaseController {
 public:
  struct Request {
    eng::json::NullableString token;
    // The store's receipt as the store glue delivers it: a JSON text.
    std::string receipt;
    TARVOSA_RECORD(token, receipt)
  };

  static inline eng::Event<> OnPurchaseDone;
  static inline eng::Event<> OnPurchaseFailed;

  static std::string Path();
  // Single flight: a receipt arriving while one is checked is dropped with a log line and no callback.
  static void Purchase(const std::string& receipt, Callback onSuccess, Callback onFailure);

 private:
  static eng::Task PurchaseProcess(SingleFlight::Guard guard, Request request, Callback onSuccess, Callback onFailure);

  static inline SingleFlight _purchaseProcess;
};
