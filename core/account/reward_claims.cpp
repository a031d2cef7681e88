/*
 * Filters the login reply's rewards through a map of watched claims, so a reward is offered or
 * claimed only while its claim is not settled.
 */
#include "core/account/reward_claims.h"

#include <utility>

std::map<std::string, CallWatch> RewardClaims::_claims;

bool RewardClaims::Settled(const std::string& rewardId) {
  auto it = _claims.find(rewardId);
  // An unknown id is unsettled, and so is a claim that failed or was dropped unanswered, which
  // permits a retry.
  return it != _claims.end() && (it->second.Succeeded() || !it->second.Ended());
}

std::vector<RewardClaims::Reward> RewardClaims::Waiting(const std::string& name) {
  std::vector<Reward> waiting;
  for (const Reward& reward : LoginController::LoginResponse.data.rewards)
    if (reward.name == name && !Settled(reward._id)) waiting.push_back(reward);
  return waiting;
}

bool RewardClaims::Claim(const std::string& rewardId, Callback onSuccess, Callback onFailure) {
  if (Settled(rewardId)) return false;
  // Watching again replaces the old outcome before the call starts.
  CallWatch::Callbacks callbacks = _claims[rewardId].Watch(std::move(onSuccess), std::move(onFailure));
  LoginController::ClaimReward(rewardId, std::move(callbacks.onSuccess), std::move(callbacks.onFailure));
  return true;
}
