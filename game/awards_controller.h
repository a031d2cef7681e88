#pragma once
// Claims, every 2.5 s of game time once the start-up has finished, each waiting reward of the profile that has
// no screen of its own (not "topScores", not "loginReward"). A reward whose claim still runs is not claimed
// again.
#include <map>
#include <string>

#include "core/net/call_watch.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

class AwardsController : public eng::Component {
 public:
  static inline eng::Handle<AwardsController> Instance;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Adds a frame's time step to the timer; true, with the timer back at 0, once it is above the refresh rate.
  bool Advance(float step);
  // Claims each reward of the profile that the claimer takes and whose claim does not run already.
  void ClaimPass();

  static constexpr float _refreshRate = 2.5f;
  float _timer = 0;

 private:

  std::map<std::string, CallWatch> _claims;  // running claims by reward id
};
