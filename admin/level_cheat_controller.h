#pragma once
// The developers' level cheat: "/user/levelup" sets the player's own level; the server answers it only for
// developer accounts. The new level arrives like any other profile change from the server.
#include <cstdint>
#include <functional>
#include <string>

#include "core/net/request_controller.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"

class LevelCheatController : public RequestController {
 public:
  using Callback = std::function<void()>;

  struct Request {
    eng::json::NullableString token;
    eng::json::NullableString userId;
    int32_t level = 0;
    TARVOSA_RECORD(token, userId, level)
  };

  static std::string Path();
  // Queued among the requests; onFailure (when given) for a refused queue place or a failed reply.
  static void SetLevel(int32_t level, Callback onSuccess = {}, Callback onFailure = {});

 private:
  static eng::Task SetLevelProcess(int32_t level, Callback onSuccess, Callback onFailure);
};
