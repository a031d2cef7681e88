/*
 * Drives the racket window through two panels that expand and collapse. Show collapses both, after
 * which InitAsDisabled opens the intel panel or InitAsActive the victims panel. A click on the
 * intel button starts the radar coroutine, which requests a list when its time is up; the reply
 * goes through UpdateInfo, which stores it in the static cache and rebuilds the rows.
 */
#include "screens/mafia_main_hud.h"

#include "ambience/shared_sound_controller.h"
#include "core/account/login_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene3d/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/mafia_victim_unit.h"

namespace {
void ShowMainHud() { MainLayerController::ShowWindow("MainHUD"); }
}  // namespace

void MafiaMainHUD::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener(ShowMainHud);
  }
  if (_hider) {
    _hider->OnPressed.RemoveAll();
    _hider->OnPressed.Add(ShowMainHud);
  }
  _gatherIntelContent.Collapse(true);
  _victimsContent.Collapse(true);
}

void MafiaMainHUD::InitAsDisabled() {
  _gatherIntelContent.Rize(false);
  const int64_t price = RacketController::GetListPrice();
  if (_gatherIntelLabel) _gatherIntelLabel->SetText("Gather intel " + TarvsIn(_gatherIntelLabel.get(), price));
  if (!_gatherIntel) return;
  // Money equal to the price is enough. The check is made once here, so a later change of money
  // does not update the button until the next call.
  _gatherIntel->SetInteractable(LoginController::GetMoney() >= price);
  _gatherIntel->onClick.RemoveAllListeners();
  _gatherIntel->onClick.AddListener([this] {
    // Disabled at once, so a second click cannot come in while the panel collapses.
    _gatherIntel->SetInteractable(false);
    _gatherIntelContent.Collapse(false);
    StartRadarAnimation();
    SharedSoundController::Play("VictimSearch");
  });
}

void MafiaMainHUD::InitAsActive(const std::optional<Victims>& response) {
  if (response) _cashedInfo = *response;
  InitAsActive(true);
}

void MafiaMainHUD::InitAsActive(bool cashed) {
  // After a click the button handler has already started this collapse; the check covers callers
  // that arrive with the panel still open.
  if (_gatherIntelContent.Rized()) _gatherIntelContent.Collapse(false);
  if (cashed) {
    UpdateInfo(_cashedInfo);
    _victimsContent.Rize(false);
    return;
  }
  // The reply can arrive after the window has been destroyed, so the callback holds a handle and
  // checks it instead of using this.
  eng::Handle<MafiaMainHUD> self(this);
  RacketController::GetRacketVictimList(
      [self](Victims victims) {
        if (!self) return;
        self->UpdateInfo(victims);
        self->_victimsContent.Rize(false);
      },
      {});
}

void MafiaMainHUD::StartRadarAnimation() {
  // A call during a running animation is ignored, so one animation leads to one list request.
  if (_radarRunning) return;
  _radarRunning = true;
  StartCoroutine(RadarAnimation());
}

eng::Task MafiaMainHUD::RadarAnimation() {
  if (_animator) _animator->SetTrigger(_trigger);
  co_await eng::WaitForSeconds(_animationTime);
  InitAsActive(false);
  // Cleared once the request has been sent, without waiting for its reply.
  _radarRunning = false;
}

void MafiaMainHUD::UpdateInfo(const Victims& victimList) {
  // The cached path passes _cashedInfo itself, which makes this a self-assignment; a vector keeps
  // its contents then.
  _cashedInfo = victimList;
  for (const auto& unit : _spawnedUnits)
    if (unit) eng::Destroy(unit.get());
  _spawnedUnits.clear();
  // Emptiness is judged before the player is filtered out: a list holding only the player shows no
  // rows and no dimmer.
  if (_noVictimsDimmer) _noVictimsDimmer->SetActive(victimList.empty());
  if (victimList.empty() || !_unitsParent) return;
  const std::string me = LoginController::GetUserId();
  for (const RacketController::RacketVictim& victim : victimList) {
    if (victim._id == me) continue;
    eng::GameObject* row = eng::Instantiate(_unitToClone, _unitsParent.get());
    _spawnedUnits.emplace_back(row);
    if (auto* unit = row->GetComponent<MafiaVictimUnit>()) unit->Init(victim);
  }
}
