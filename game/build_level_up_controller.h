#pragma once
// Claims the level reward the server has put on a building (the record's reward). The reply carries only a
// status; the building with its new level arrives as a push.
#include <string>

#include "core/net/request_controller.h"
#include "core/ui/window_action.h"
#include "engine/core/task.h"

class BuildLevelUpController : public RequestController {
 public:
  // "/build/" + id + "/claimreward" through the request queue. On success onSuccess runs, then the analytics
  // event "BuildLevelUp" with the level the building reaches (its stored level + 1, read then).
  static void LevelUp(std::string buildInstanceId, Callback onSuccess, Callback onFailure);

 private:
  static eng::Task LevelUpProcess(std::string buildInstanceId, Callback onSuccess, Callback onFailure);
};
