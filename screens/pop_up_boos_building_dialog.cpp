/*
 * Offers an advert to speed up a construction and swings a bar while it is open. Show tries to
 * fill itself from the selected point, and Init can be called again for another building,
 * replacing the button's listener.
 */
#include "screens/pop_up_boos_building_dialog.h"

#include <cmath>

#include "core/services/rewarded.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/ads_controller.h"
#include "world/build_point.h"

// The sine plus one runs from 0 to 2, and the factors shrink that to 0 to 0.151 above 0.618. At t
// = 0 the value is 0.6935, and one swing takes about 2.86 seconds.
float PopUpBoosBuildingDialog::BoostValue(float t) { return (std::sin(t * 2.2f) + 1) * 0.151f * 0.5f + 0.618f; }

void PopUpBoosBuildingDialog::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
  BuildPoint* selected = BuildPoint::SelectedBuildedBuild.get();
  // With no selected point the advert button is left as it is, for an opener that calls Init
  // itself.
  if (!selected) return;
  if (const BuildsController::Build* build = BuildsController::AllBuilds.Find(selected->GetBuildInstanceItemId(false)))
    Init(*build);
}

void PopUpBoosBuildingDialog::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpBoosBuildingDialog::Init(const BuildsController::Build& build) {
  if (!_watchAdsButton) return;
  _watchAdsButton->onClick.RemoveAllListeners();
  const std::string buildId = build._id.Text();
  _watchAdsButton->onClick.AddListener([this, buildId] {
    AdsController::ShowAdsForFastBuilding(
        buildId, [](const AdsController::Response& response) { Rewarded::ShowRewardedVideo(response.data._id); }, {});
    Hide();
  });
}

void PopUpBoosBuildingDialog::Update() {
  if (_boostSlider) _boostSlider->SetValue(BoostValue(eng::Time::time()));
}
