/*
 * Gates every show request on one shared flag that starts false. Initialize posts the call that
 * sets it to the main thread, so a request made before that call runs does nothing. Both show
 * methods check IsReady and then instantiate a template. A rewarded window runs itself from there,
 * while the banner stays in a handle that SetBannerHidden can reach later.
 */
#include "core/services/advert_service.h"

#include "core/services/advert_video.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/resources.h"
#include "engine/core/settings.h"

bool AdvertService::IsSupported() { return eng::Settings::GetBool("ads.supported", true); }

void AdvertService::Initialize(const std::string& gameId, bool testMode) {
  if (!IsSupported()) return;
  eng::Log::Info("Adverts: local stand-in advert network, game " + gameId + (testMode ? " (test mode)" : ""));
  // The posted call remembers the generation it was made in. If Reset moves the counter from 0 to
  // 1 first, the late call no longer matches and leaves the service uninitialised.
  int generation = _generation;
  eng::MainThread::Post([generation] {
    if (generation == _generation) _initialized = true;
  });
}

bool AdvertService::IsReady(const std::string& placementId) {
  return _initialized && (placementId == "rewardedVideo" || placementId == "Banner");
}

void AdvertService::ShowRewarded(const std::string& placementId, const std::string& serverId) {
  if (!IsReady(placementId)) return;
  const eng::Template* tpl = eng::Resources::Load("Adverts/RewardedVideo");
  eng::GameObject* shown = tpl ? eng::Instantiate(*tpl) : nullptr;
  AdvertVideo* video = shown ? shown->GetComponent<AdvertVideo>() : nullptr;
  // Covers a missing template, a failed instantiation and an object without the component, since
  // null is passed down each step.
  if (!video) {
    eng::Log::Error("Adverts: no template Adverts/RewardedVideo; the view " + serverId + " is not played");
    return;
  }
  video->Play(placementId, serverId, static_cast<float>(eng::Settings::GetNumber("ads.seconds", 5)));
}

void AdvertService::ShowBanner(const std::string& placementId) {
  if (!IsReady(placementId)) return;
  const eng::Template* tpl = eng::Resources::Load("Adverts/Banner");
  if (!tpl) {
    eng::Log::Error("Adverts: no template Adverts/Banner");
    return;
  }
  _banner = eng::Handle<eng::GameObject>(eng::Instantiate(*tpl));
  if (_banner) _banner->SetActive(!_bannerHidden);
}

void AdvertService::SetBannerHidden(bool hidden) {
  _bannerHidden = hidden;
  if (_banner) _banner->SetActive(!hidden);
}

void AdvertService::Reset() {
  _initialized = false;
  _bannerHidden = false;
  ++_generation;
}
