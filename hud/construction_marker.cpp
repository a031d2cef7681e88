/*
 * Shows a construction's remaining time and progress on a screen-space marker whose click opens
 * the boost dialog. SpawnKeyedMarker makes the marker and calls Init, which copies the build
 * record, subscribes to build changes and runs the first Update. Later Updates poll server time,
 * while ListenBuild moves the finish and starts ChangeSpeedsProcess, which changes the lerp
 * factors that Update uses.
 */
#include "hud/construction_marker.h"

#include "core/account/login_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/util/extentions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/text/time_span.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/building_extentions.h"
#include "hud/offer_pop_ups.h"
#include "hud/screen_space_marker.h"
#include "hud/window_opener.h"
#include "world/build_point.h"

ConstructionMarker* ConstructionMarker::SpawnKeyedMarker(BuildPoint* buildPoint, const std::string& key) {
  if (!buildPoint || !buildPoint->GetBuildingMarker()) return nullptr;
  ScreenSpaceMarker* marker = ScreenSpaceMarker::SpawnKeyedMarker(
      key, _resourcesName, buildPoint->GetBuildingMarker()->transform(), Callback{}, false);
  if (!marker) return nullptr;
  auto* construction = marker->gameObject()->GetComponent<ConstructionMarker>();
  if (construction) construction->Init(buildPoint, marker);
  return construction;
}

void ConstructionMarker::Init(BuildPoint* buildPoint, ScreenSpaceMarker* marker) {
  const std::string buildId = buildPoint ? buildPoint->GetBuildInstanceItemId(false) : std::string();
  if (buildId.empty()) eng::Log::Error("there is no build");
  const BuildsController::Build* record = BuildsController::AllBuilds.Find(buildId);
  // A copy, so the marker does not depend on the dictionary entry staying in place. Without a
  // building part both times below become 0, and Progress then returns 1.
  _build = record ? *record : BuildsController::Build{};
  if (!BuildingExtentions::IsInBuilding(_build)) eng::Log::Error("build already builded");
  _startBuildTime = _build.building ? _build.building->start : 0;
  _endBuildTime = _build.building ? _build.building->finish : 0;
  if (marker && marker->_button) {
    marker->_button->onClick.RemoveAllListeners();
    marker->_button->onClick.AddListener([build = _build] {
      WindowOpener::ShowPopUp("BoostBuildingDialog",
                              [build](AbstractWindow* window) { OfferPopUps::Current().InitBoostBuilding(window, build); });
    });
  }
  BuildsController::OnBuildChanged.Add(this, [this](const std::string& id) { ListenBuild(id); });
  _inited = true;
  Update();
}

float ConstructionMarker::Progress(int64_t now) const {
  const int64_t length = _endBuildTime - _startBuildTime;
  if (length <= 0) return 1;
  // With start 1000 and finish 1200, now 1050 gives 50 / 200 = 0.25. A time before the start gives
  // 0, one after the finish 1.
  return eng::Mathf::Clamp01(static_cast<float>(now - _startBuildTime) / static_cast<float>(length));
}

void ConstructionMarker::Update() {
  if (!_inited) return;
  const int64_t now = LoginController::GetServerEstimatedTime();
  if (_time) {
    const int64_t left = std::max<int64_t>(0, _endBuildTime - now);
    _time->SetText(Extentions::ToShortForm(eng::TimeSpan::FromSeconds(static_cast<double>(left)), 2, "d ", "h ", "m ",
                                           "s ", true));
  }
  const float progress = Progress(now);
  // A factor of 1 lands on the progress at once. At 0.03 a bar at 0.2 heading for 0.6 moves to
  // 0.212 in one Update, while the boosted bar at 0.13 moves to 0.252.
  if (_slider) _slider->SetValue(eng::Mathf::Lerp(_slider->value(), progress, _sliderLerpT));
  if (_boostedSlider) _boostedSlider->SetValue(eng::Mathf::Lerp(_boostedSlider->value(), progress, _boostedsliderLerpT));
}

void ConstructionMarker::ListenBuild(const std::string& buildId) {
  if (buildId != _build._id.Text()) return;
  const BuildsController::Build* record = BuildsController::AllBuilds.Find(buildId);
  // Other changes to the same record must not restart the slow phase, so only a different finish
  // passes.
  if (!record || !BuildingExtentions::IsInBuilding(*record) || record->building->finish == _endBuildTime) return;
  _endBuildTime = record->building->finish;
  // A run still waiting from an earlier boost would set the factors back to 1 in the middle of the
  // new one.
  StopCoroutine(_changeSpeedsProcess);
  _changeSpeedsProcess = StartCoroutine(ChangeSpeedsProcess());
}

eng::Task ConstructionMarker::ChangeSpeedsProcess() {
  _sliderLerpT = 0.03f;
  _boostedsliderLerpT = 0.13f;
  auto wait = eng::WaitForSeconds(5);
  co_await wait;
  _sliderLerpT = 1;
  _boostedsliderLerpT = 1;
  _changeSpeedsProcess = {};
}

void ConstructionMarker::OnDisable() {
  if (_inited) BuildsController::OnBuildChanged.Remove(this);
}
