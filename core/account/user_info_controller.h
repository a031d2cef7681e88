#pragma once
// Public information of other players, fetched per user id through the request queue and cached for the
// whole process.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class UserInfoController {
 public:
  struct Request {
    eng::json::NullableString token;
    std::string userId;
    TARVOSA_RECORD(token, userId)
  };

  struct Response {
    struct Data {
      std::string name;
      int level = 0;
      int logo = 0;
      float rating = 0;
      std::vector<LoginController::Response::Data::Billboard> billboards;
      TARVOSA_RECORD(name, level, logo, rating, billboards)
    };
    std::string status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };

  using OnInfo = std::function<void(const Response&)>;

  static std::string Path();

  // Queues a fetch of one player; a successful reply replaces the cached entry, then onSuccess gets it.
  static void GetUserInfo(const std::string& userId, OnInfo onSuccess, Callback onFailure);
  // The cached record when there is one; on a miss with updateIfFail a fetch without callbacks is queued.
  static bool TryToGetUserInfoCashed(const std::string& userId, Response& result, bool updateIfFail);
  // Calls onSuccess at once with the cached record, or fetches with the same callbacks. Always false.
  static bool TryToGetUserInfoCashed(const std::string& userId, OnInfo onSuccess, Callback onFailure);
  // Forgets every cached record (tests start each case with none).
  static void ResetForTests() { _cashedUsersInfo.clear(); }

 private:
  static eng::Task GetUserInfoProcess(std::string userId, OnInfo onSuccess, Callback onFailure);

  static std::map<std::string, Response> _cashedUsersInfo;
};
