#pragma once
// Sets the sale price the owner chose for one produced perk line. The reply carries only a status; the
// changed building arrives as a push.
#include <cstdint>
#include <string>

#include "core/net/request_controller.h"
#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class CustomPerkController : public RequestController {
 public:
  struct Request {
    eng::json::NullableString token;
    eng::json::NullableString perkId;  // the produced line's instance id
    int32_t price = 0;                 // of one unit
    TARVOSA_RECORD(token, perkId, price)
  };

  // Sent at once and unguarded: quick changes all go out without waiting for each other.
  static void CustomPrice(std::string buildInstanceId, std::string perkId, int32_t price, Callback onSuccess,
                          Callback onFailure);

 private:
  static eng::Task CustomPriceProcess(std::string url, Request request, Callback onSuccess, Callback onFailure);
};
