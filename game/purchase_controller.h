#pragma once
// Store receipts to the game server, which checks them and credits the goods (they arrive with the next
// pushed profile). The verdict events carry the receipt's product id ("" when the receipt names none).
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

  using OnVerdictEvent = eng::Event<const std::string&>;
  static OnVerdictEvent OnPurchaseDone;
  static OnVerdictEvent OnPurchaseFailed;

  // The "ProductId" of a store receipt; "" when the receipt is unreadable or names none.
  static std::string ProductIdOf(const std::string& receipt);

  // A second call while one runs logs "Purchase is already in process..." and runs no callback.
  static void Purchase(const std::string& receipt, Callback onSuccess, Callback onFailure);
  static bool IsBusy() { return _purchaseProcess.IsBusy(); }

 private:
  static eng::Task PurchaseProcess(SingleFlight::Guard guard, Request request, std::string productId, Callback onSuccess,
                                   Callback onFailure);
  static inline SingleFlight _purchaseProcess;
};
