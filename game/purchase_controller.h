#pragma once
// Store receipts to the game server, which checks them and credits the goods (they arrive with the next
// pushed profile).
#include <cstdint>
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
    std::string receipt;  // the store's receipt, as JSON text
    TARVOSA_RECORD(token, receipt)
  };
  struct Response {
    std::string status;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, timestamp)
  };

  static eng::Event<> OnPurchaseDone;
  static eng::Event<> OnPurchaseFailed;

  // A second call while one runs logs "Purchase is already in process..." and runs no callback.
  static void Purchase(const std::string& receipt, Callback onSuccess, Callback onFailure);
  static bool IsBusy() { return _purchaseProcess.IsBusy(); }

 private:
  static eng::Task PurchaseProcess(SingleFlight::Guard guard, Request request, Callback onSuccess, Callback onFailure);
  static inline SingleFlight _purchaseProcess;
};
