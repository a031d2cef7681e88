#pragma once
// The rewarded video: the advert network is initialised at every end of the start-up, and a view the game
// server registered is played under the server's view id.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

class Rewarded : public eng::Component {
 public:
  static constexpr const char* PlacementId = "rewardedVideo";
  static constexpr bool TestMode = false;
  static eng::Event<> OnRewardedVideoReady;

  // The advert network's game id: the setting "ads.game_id".
  static std::string GameId();
  static void ShowRewardedVideo(const std::string& gamerSid);

  Rewarded() { _ticks = false; }
  void OnEnable() override;
  void OnDisable() override;
  void StartInit();

 private:
  eng::ListenerId _initListener = 0;
};
