#pragma once
// Claims of the profile's rewards. A reward whose claim runs or has succeeded is neither claimed again nor
// counted as waiting, even when a reply of an earlier request still lists it.
#include <map>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/net/call_watch.h"

class RewardClaims {
 public:
  using Reward = LoginController::Response::Data::Reward;

  // The profile's rewards of that name whose claim neither runs nor has succeeded.
  static std::vector<Reward> Waiting(const std::string& name);
  // Claims the reward unless its claim runs or has succeeded; false, and no callback runs, then.
  static bool Claim(const std::string& rewardId, Callback onSuccess, Callback onFailure);
  static void ResetForTests() { _claims.clear(); }

 private:
  static bool Settled(const std::string& rewardId);
  static std::map<std::string, CallWatch> _claims;  // by reward id
};
