#pragma once
// Signs the back-office account in. Each sign-in is a frame task of the request queue (no single flight);
// a success stores the whole reply, whose token every later admin call carries.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class AdminLoginController {
 public:
  struct Request {
    eng::json::NullableString login;
    eng::json::NullableString password;
    TARVOSA_RECORD(login, password)
  };

  struct Response {
    struct Data {
      struct Dwellers {
        struct Roles {
          int32_t trainers = 0;
          int32_t employee = 0;
          int32_t staff = 0;
          TARVOSA_RECORD(trainers, employee, staff)
        };
        struct Bus {
          int64_t time = 0;
          int32_t count = 0;
          TARVOSA_RECORD(time, count)
        };
        Roles roles;
        int32_t count = 0;
        int32_t balance = 0;
        std::vector<Bus> buses;
        TARVOSA_RECORD(roles, count, balance, buses)
      };
      Dwellers dwellers;
      int64_t balance = 0;
      int32_t level = 0;
      eng::json::NullableString login;
      eng::json::NullableString name;
      eng::json::NullableString regionId;
      eng::json::NullableString token;
      eng::json::NullableString _id;
      eng::json::NullableString cityId;
      TARVOSA_RECORD(dwellers, balance, level, login, name, regionId, token, _id, cityId)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };

  // The last successful sign-in; in memory only.
  static Response AdminLoginResponse;

  // The admin token: unset (sent as null) before the first successful sign-in.
  static eng::json::NullableString Token() { return AdminLoginResponse.data.token; }

  // Queues a sign-in. A network error, a reply that is not JSON, status "error" or a reply without a token
  // fail: logged, onFailure, and the stored reply is kept. A full queue drops the sign-in with the queue's
  // line and neither callback runs.
  static void Login(Callback onSuccess, Callback onFailure);

  // Forgets the stored sign-in (tests).
  static void ResetForTests() { AdminLoginResponse = {}; }

 private:
  static eng::Task LoginProcess(Callback onSuccess, Callback onFailure);
};
