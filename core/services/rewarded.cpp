/*
 * Initialises the advert network when the start-up reports completion and plays a rewarded view on
 * request. A request that cannot be served shows a warning and starts initialisation again, so a
 * later attempt may succeed.
 */
#include "core/services/rewarded.h"

#include "core/account/network_controller.h"
#include "core/services/advert_service.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/text/localization.h"

eng::Event<> Rewarded::OnRewardedVideoReady;

std::string Rewarded::GameId() { return eng::Settings::Get("ads.game_id", "tarvosa-local"); }

// The handler captures this, so OnDisable has to remove it with the same id.
void Rewarded::OnEnable() { _initListener = NetworkController::OnInitDone.Add(this, [this] { StartInit(); }); }

void Rewarded::OnDisable() { NetworkController::OnInitDone.Remove(_initListener); }

void Rewarded::StartInit() { AdvertService::Initialize(GameId(), TestMode); }

void Rewarded::ShowRewardedVideo(const std::string& gamerSid) {
  bool supported = AdvertService::IsSupported();
  bool ready = AdvertService::IsReady(PlacementId);
  if (!supported || !AdvertService::IsInitialized() || !ready) {
    // Lack of support is reported first, whatever the other states. Supported but not ready gives
    // NotReady; ready yet not initialised gives SomeProblem.
    const char* key = !supported ? "YesNoDialog_MonetizationNotSupported"
                      : ready    ? "YesNoDialog_MonetizationSomeProblem"
                                 : "YesNoDialog_MonetizationNotReady";
    YesNoDialog::ActionButtonParams ok("Ok", {}, true);
    YesNoDialog::Show(YesNoDialog::DialogType::Warning, eng::Localization::Get(key), {}, std::nullopt, ok, std::nullopt,
                      "UI/YesNoDialog");
    AdvertService::Initialize(GameId(), TestMode);
    return;
  }
  eng::Log::Info("Show rewarded video");
  // gamerSid is passed on unchanged as the id of this view.
  AdvertService::ShowRewarded(PlacementId, gamerSid);
}
