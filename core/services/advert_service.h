#pragma once
// The advert network. None exists on this machine: this local stand-in is supported unless the setting
// "ads.supported" is off, initialises a frame after it is asked to, then has the placements "rewardedVideo"
// and "Banner" ready. A rewarded video is a full-screen window ("Adverts/RewardedVideo") counting down
// "ads.seconds" (default 5) before it closes, reports the finished view in the log and confirms it to the game
// server, which credits only a confirmed view. The banner is a strip at the bottom ("Adverts/Banner").
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class AdvertService {
 public:
  static bool IsSupported();
  static bool IsInitialized() { return _initialized; }
  static void Initialize(const std::string& gameId, bool testMode);
  static bool IsReady(const std::string& placementId);
  // Plays the rewarded placement for the server's view id.
  static void ShowRewarded(const std::string& placementId, const std::string& serverId);
  static void ShowBanner(const std::string& placementId);
  // Hides the banner (photo mode) or shows it again; a banner shown while hidden waits hidden.
  static void SetBannerHidden(bool hidden);
  // Back to not initialised (a test starts from here).
  static void Reset();

 private:
  static inline bool _initialized = false;
  static inline int _generation = 0;
  static inline bool _bannerHidden = false;
  static inline eng::Handle<eng::GameObject> _banner;
};
