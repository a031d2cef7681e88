/*
 * Runs a countdown started by Play, then confirms the view and destroys its own game object. Play
 * calls Update once itself, so the text is right before the next frame.
 */
#include "core/services/advert_video.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "core/net/status.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {
// Takes the id by value: the coroutine keeps its own copy, as the window that held it is destroyed
// right after the start.
eng::Task Confirm(std::string serverId) {
  RequestController::TokenRequest body{RequestController::Token()};
  RequestController::Reply<Status::SimpleStatus> reply;
  co_await RequestController::Post(RequestController::ServerPath() + "/ads/" + serverId + "/confirm", std::move(body), reply);
  if (reply.verdict == RequestController::Verdict::Success) eng::Log::Info("Adverts: view " + serverId + " confirmed");
}
}  // namespace

void AdvertVideo::Play(const std::string& placementId, const std::string& serverId, float seconds) {
  _placementId = placementId;
  _serverId = serverId;
  // A NaN, infinite, zero or negative length becomes 0, which finishes the view inside Play.
  _left = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  _playing = true;
  eng::Log::Info("Adverts: playing " + placementId + " for view " + serverId);
  Update();
}

void AdvertVideo::Update() {
  if (!_playing) return;
  // Rounded up: 4.2 seconds left reads 5.
  if (_countdownText) _countdownText->SetText("Advert ends in " + std::to_string(static_cast<int>(std::ceil(_left))) + " s");
  if (_left <= 0) {
    // Cleared first, so a further Update returns early and cannot confirm twice.
    _playing = false;
    eng::Log::Info("Adverts: finished " + _placementId + " for view " + _serverId);
    if (!_serverId.empty()) NetworkController::StartProcess(Confirm(_serverId));
    eng::Destroy(gameObject());
    return;
  }
  _left -= eng::Time::unscaledDeltaTime();
}
