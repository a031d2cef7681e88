/*
 * Sends a level change as a queued server request and reports the result through optional
 * callbacks.
 */
#include "admin/level_cheat_controller.h"

#include "core/account/login_controller.h"
#include "core/net/network_response_queue.h"

std::string LevelCheatController::Path() { return ServerPath() + "/user/levelup"; }

void LevelCheatController::SetLevel(int32_t level, Callback onSuccess, Callback onFailure) {
  // onFailure is copied and not moved, because both the queue and the process need it.
  NetworkResponseQueue::AddToQueue(SetLevelProcess(level, std::move(onSuccess), onFailure), onFailure);
}

eng::Task LevelCheatController::SetLevelProcess(int32_t level, Callback onSuccess, Callback onFailure) {
  // Token and user id are read when the process runs.
  Request request{Token(), LoginController::GetUserId(), level};
  std::unique_ptr<ServerRequest> sent;
  co_await Exchange(Path(), std::move(request), sent);
  if (SuccessRequest(*sent)) {
    if (onSuccess) onSuccess();
  } else if (onFailure) {
    onFailure();
  }
}
