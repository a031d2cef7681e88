/*
 * Claims a building's level reward through the request queue and reports the outcome through at
 * most one of two callbacks.
 */
#include "game/build_level_up_controller.h"

#include "core/net/network_response_queue.h"
#include "core/net/status.h"
#include "core/net/url_path.h"
#include "core/services/analytics_manager.h"
#include "game/builds_controller.h"

void BuildLevelUpController::LevelUp(std::string buildInstanceId, Callback onSuccess, Callback onFailure) {
  // onFailure is copied into the task, not moved, because the queue takes it as well.
  NetworkResponseQueue::AddToQueue(LevelUpProcess(std::move(buildInstanceId), std::move(onSuccess), onFailure),
                                   onFailure);
}

eng::Task BuildLevelUpController::LevelUpProcess(std::string buildInstanceId, Callback onSuccess, Callback onFailure) {
  std::optional<std::string> segment = UrlPath::Segment(buildInstanceId);
  if (!segment) {
    Call(onFailure);
    co_return;
  }
  TokenRequest body{Token()};
  std::string url = ServerPath() + "/build/" + *segment + "/claimreward";
  Reply<Status::SimpleStatus> reply;
  co_await Post(url, std::move(body), reply);
  // Only Failed reaches onFailure; a verdict that is neither Failed nor Success ends the task
  // without either callback.
  if (reply.verdict == Verdict::Failed) Call(onFailure);
  if (reply.verdict != Verdict::Success) co_return;
  Call(onSuccess);
  // A building absent from the map sends no event.
  if (const BuildsController::Build* build = BuildsController::AllBuilds.Find(buildInstanceId))
    AnalyticsManager::BuildLevelUp(buildInstanceId, build->level + 1);
}
