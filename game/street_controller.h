/*
 * Declares the request and reply records of street creation, along with the static state around
 * it: the stored reply, its event and the single-flight lock. A caller passes only matrix and
 * position; the rest of the request is filled in from the login data.
 */
#pragma once
// Creation of the player's street.
#include <cstdint>
#include <string>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class StreetController {
 public:
  // CreateStreet fills this record by position, so the field order matters: the first four fields
  // share one type, and swapping two of them would still compile but send the values under the
  // wrong names.
  struct Request {
    struct Matrix {
      int32_t x = 0;
      int32_t y = 0;
      TARVOSA_RECORD(x, y)
    };
    struct Position {
      int32_t x = 0;
      int32_t y = 0;
      TARVOSA_RECORD(x, y)
    };
    eng::json::NullableString token;
    eng::json::NullableString regionId;
    eng::json::NullableString name;
    eng::json::NullableString description;
    Matrix matrix;
    Position position;
    TARVOSA_RECORD(token, regionId, name, description, matrix, position)
  };
  struct Response {
    struct Data {
      // Unlike the request's Matrix this one also carries total, so the two types are not
      // interchangeable.
      struct Matrix {
        int32_t x = 0;
        int32_t y = 0;
        int32_t total = 0;
        TARVOSA_RECORD(x, y, total)
      };
      struct Position {
        int32_t x = 0;
        int32_t y = 0;
        TARVOSA_RECORD(x, y)
      };
      eng::json::NullableString _id;
      eng::json::NullableString cityId;
      eng::json::NullableString regionId;
      eng::json::NullableString name;
      eng::json::NullableString description;
      Matrix matrix;
      Position position;
      eng::json::NullableString owner;
      TARVOSA_RECORD(_id, cityId, regionId, name, description, matrix, position, owner)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };

  // The last creation reply.
  static Response StreetCreateResponse;
  // Carries no arguments; listeners read StreetCreateResponse, which is already set when this is
  // raised.
  static inline eng::Event<> OnStreetCreateResponseGetted;

  static std::string Path();
  // Creates the player's street in his region (single flight), named by his user id; stores the reply,
  // raises OnStreetCreateResponseGetted, calls onSuccess.
  static void CreateStreet(Request::Matrix matrix, Request::Position position, Callback onSuccess, Callback onFailure);

 private:
  static eng::Task StreetCreateProcess(SingleFlight::Guard guard, Request request, Callback onSuccess,
                                       Callback onFailure);

  // Shared by all callers, since everything here is static: one open creation blocks the next.
  static inline SingleFlight _streetCreateProcess;
};
