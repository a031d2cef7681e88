/*
 * Fetches the game settings into one static reply that the getters read directly. A guard held by
 * the running task keeps a second fetch from starting meanwhile. Until a fetch succeeds, the
 * getters work on default values.
 */
#include "core/account/settings_controller.h"

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "engine/core/log.h"

SettingsController::GetSettingsResponse SettingsController::SettingsResponse;
SingleFlight SettingsController::_settingsProcess;

std::string SettingsController::Path() { return RequestController::ServerPath() + "/settings/list"; }

void SettingsController::GetSettings(Callback onSuccess, Callback onFailure) {
  if (_settingsProcess.IsBusy()) {
    eng::Log::Error("Settings getting is already in process...");
    Call(onFailure);
    return;
  }
  NetworkController::StartProcess(SettingsProcess(_settingsProcess.Enter(), std::move(onSuccess), std::move(onFailure)));
}

eng::Task SettingsController::SettingsProcess([[maybe_unused]] SingleFlight::Guard guard, Callback onSuccess,
                                              Callback onFailure) {
  RequestController::Reply<GetSettingsResponse> reply;
  Request request;
  co_await RequestController::Post(Path(), std::move(request), reply);
  // A verdict that is neither Success nor Failed runs no callback, and the settings loaded earlier
  // stay.
  if (reply.verdict == RequestController::Verdict::Success) {
    SettingsResponse = std::move(reply.response);
    Call(onSuccess);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}

// Gives 0 before the settings have loaded.
int SettingsController::GetMaxPlayers() { return SettingsResponse.data.defaultRegionParams.usersLimit; }

int64_t SettingsController::GetAdPrice() {
  const auto& levels = SettingsResponse.data.LevelSettings;
  // The key joins two replies: a player at level 7 in the login reply looks up "level7" in the
  // settings. A missing key gives 0 and adds no entry, because find is used rather than
  // operator[].
  auto entry = levels.find("level" + std::to_string(LoginController::LoginResponse.data.level));
  return entry == levels.end() ? 0 : entry->second.adsRewards.fixed;
}
