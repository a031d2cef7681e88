#pragma once
// Claims the level reward the server put on a building. The reply carries only a status; the changed
// building arrives as a push.
#include <string>

#include "core/net/request_controller.h"
#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class BuildLevelUpController : public RequestController {
 public:
  struct Request {
    eng::json::NullableString token;
    TARVOSA_RECORD(token)
  };

  // Through the request queue. On success: onSuccess, then the analytics event "BuildLevelUp" with the level
  // the building reaches, read from its record at that moment (not sent when the building is gone).
  static void LevelUp(std::string buildInstanceId, Callback onSuccess, Callback onFailure);

 private:
  static eng::Task LevelUpProcess(std::string buildInstanceId, Callback onSuccess, Callback onFailure);
};
