/*
 * Claims profile rewards on a timer. Once the network is initialised, Update feeds frame time to
 * Advance, and when that reports a full interval ClaimPass sends the claims. The _claims map
 * carries state between passes: an entry whose watch has not ended keeps its reward from being
 * claimed twice.
 */
#include "game/awards_controller.h"

#include <iterator>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

void AwardsController::OnEnable() { Instance = this; }

void AwardsController::OnDisable() {
  // Another instance may have been enabled meanwhile; its registration must survive this one's
  // shutdown.
  if (Instance.get() == this) Instance = nullptr;
}

void AwardsController::Update() {
  if (NetworkController::IsAlreadyInit() && Advance(eng::Time::deltaTime())) ClaimPass();
}

bool AwardsController::Advance(float step) {
  _timer += step;
  // The limit itself does not count: with steps of 0.5, the fifth reaches 2.5 and returns false,
  // the sixth reaches 3.0 and returns true. The extra 0.5 is dropped.
  if (_timer <= _refreshRate) return false;
  _timer = 0;
  return true;
}

void AwardsController::ClaimPass() {
  // Ended claims go first, so a reward that is still in the profile can be tried again in this
  // same pass.
  for (auto it = _claims.begin(); it != _claims.end();) it = it->second.Ended() ? _claims.erase(it) : std::next(it);
  // The claim replaces the profile and so this list: walk a copy.
  const auto rewards = LoginController::LoginResponse.data.rewards;
  for (const auto& reward : rewards) {
    if (reward.name == "topScores" || reward.name == "loginReward" || _claims.count(reward._id)) continue;
    const std::string name = reward.name;
    CallWatch::Callbacks callbacks = _claims[reward._id].Watch([name] { eng::Log::Info(name + " reward success"); },
                                                               [name] { eng::Log::Warning(name + " reward failure"); });
    LoginController::ClaimReward(reward._id, std::move(callbacks.onSuccess), std::move(callbacks.onFailure));
  }
}
