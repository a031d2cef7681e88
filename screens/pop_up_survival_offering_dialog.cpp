/*
 * Offers an advert and, at a later Show, a reset of the account. One stored preference ties the
 * two together: WatchAdvert writes it, Show reads it to decide whether the reset button appears,
 * and a confirmed reset deletes it. The advert and the reset run in static functions that need no
 * window, so the offer can close while they are under way.
 */
#include "screens/pop_up_survival_offering_dialog.h"

#include <functional>

#include "core/account/login_controller.h"
#include "core/services/analytics_manager.h"
#include "core/services/rewarded.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "game/ads_controller.h"

namespace {
// Replaces the listeners instead of adding one, because Show may run many times on the same
// buttons and a leftover would run the action twice.
void Rebind(eng::ui::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}
}  // namespace

void PopUpSurvivalOfferingDialog::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_resetButton) _resetButton->gameObject()->SetActive(eng::PlayerPrefs::HasKey(_firstFailParam));
  Rebind(_watchAddButton.get(), [this] {
    WatchAdvert();
    Hide();
  });
  Rebind(_hideButton.get(), [this] { Hide(); });
  Rebind(_resetButton.get(), [] { AskReset(); });
}

void PopUpSurvivalOfferingDialog::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpSurvivalOfferingDialog::WatchAdvert() {
  // Two steps: AdsController answers with an advert, and its id starts the rewarded video.
  AdsController::ShowAds(
      "fixed", [](const AdsController::Response& response) { Rewarded::ShowRewardedVideo(response.data._id); }, {});
  // Written as soon as the advert is requested, without waiting for the answer or for the video to
  // be watched.
  eng::PlayerPrefs::SetInt(_firstFailParam, 1);
}

void PopUpSurvivalOfferingDialog::AskReset() {
  // Nothing is reset until the player answers "Yes"; "No" carries no action.
  YesNoDialog::Show(YesNoDialog::DialogType::Warning, eng::Localization::Get("YesNoDialog_Bankroupted"), {},
                    YesNoDialog::ActionButtonParams("Yes",
                                                    [] {
                                                      // With the key gone, the next offer hides the reset
                                                      // button until an advert is requested again.
                                                      eng::PlayerPrefs::DeleteKey(_firstFailParam);
                                                      LoginController::Reset(false, {}, {});
                                                      AnalyticsManager::SendSimpleEvent("Bankroupted");
                                                    },
                                                    true),
                    YesNoDialog::ActionButtonParams("No", {}, true), std::nullopt, "UI/YesNoDialog");
}
