/*
 * Listens for the end of network start-up while enabled, then initialises adverts and polls each
 * frame until the banner can be shown.
 */
#include "core/services/banner.h"

#include "core/account/network_controller.h"
#include "core/services/advert_service.h"
#include "core/services/rewarded.h"

void Banner::OnEnable() { _initListener = NetworkController::OnInitDone.Add(this, [this] { StartInit(); }); }

void Banner::OnDisable() { NetworkController::OnInitDone.Remove(_initListener); }

void Banner::StartInit() {
  AdvertService::Initialize(Rewarded::GameId(), TestMode);
  StartCoroutine(ShowBannerWhenReady());
}

// Readiness is tested before the first wait, so no frame is lost.
eng::Task Banner::ShowBannerWhenReady() {
  while (!AdvertService::IsReady(PlacementId)) co_await eng::NextFrame();
  AdvertService::ShowBanner(PlacementId);
}
