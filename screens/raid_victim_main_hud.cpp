/*
 * Lists who raids one building and lets the player repel them. Init rebuilds the rows, empty
 * places and buttons from the raid info; Repel sends the request, and a successful answer plays
 * the coin breaks and then calls Init again to show the new state. Update drives the repel-last
 * button from _canCancelTimestamp, which Init takes from the raid info and Repel replaces with a
 * sentinel while it waits. _buildId ties late answers to their building: Hide clears it, so an
 * answer for a closed window is dropped.
 */
#include "screens/raid_victim_main_hud.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/account/login_controller.h"
#include "core/services/analytics_manager.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/raid_order_controller.h"
#include "hud/main_building_hud.h"
#include "screens/raid_attacker_unit.h"
#include "screens/raid_time_text.h"

namespace {
// The repel-last time while its request is out: never reached.
constexpr int64_t kAwaitingReply = std::numeric_limits<int64_t>::max();

void ShowMainHud() { MainLayerController::ShowWindow("MainHUD"); }

// Old listeners go first, because Show and Init can run again on the same window and one press
// would otherwise act twice.
void Rebind(const eng::Handle<eng::ui::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void RaidVictimMainHUD::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  AnalyticsManager::SendSimpleEvent("RaidVictimMain_Opened");
  Rebind(_hideButton, ShowMainHud);
  Rebind(_hider, ShowMainHud);
  Rebind(_goToStoreButton, [] {
    MainLayerController::ShowWindow("BuildingHUD", [](AbstractWindow* window) {
      // The perk is preselected only when the opened window is a MainBuildingHUD; for another type
      // the cast gives null.
      if (auto* store = dynamic_cast<MainBuildingHUD*>(window)) store->ForcedPerkSet(_lawAndOrderPerkId, false);
    });
  });
}

void RaidVictimMainHUD::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = {};
  _buildId.clear();
  AbstractWindow::Hide(std::move(onDone));
}

void RaidVictimMainHUD::Init(const std::string& buildId) {
  _buildId = buildId;
  for (auto& row : _spawnedUnits)
    if (row) eng::Destroy(row->gameObject());
  _spawnedUnits.clear();
  for (auto& place : _spawnedDummys)
    if (place) eng::Destroy(place.get());
  _spawnedDummys.clear();
  // Both buttons start locked and without listeners, so the early return for a building with no
  // attackers leaves no action bound.
  for (const auto& button : {_clearLastRaids, _clearAllRaids}) {
    if (!button) continue;
    button->SetInteractable(false);
    button->onClick.RemoveAllListeners();
  }
  if (_clearAllRaidsText) _clearAllRaidsText->SetText(eng::Localization::Get("RaidVictimMain_RepulseAllButton", 3000));

  const RaidOrderController::RaidInfo info = RaidOrderController::GetRaidInfo(buildId);
  const bool any = !info.Attackers.empty();
  SetActive(_attacksContent, any);
  SetActive(_attacksText, any);
  SetActive(_noAttacksText, !any);
  eng::Transform* parent = _unitsParent ? _unitsParent.get() : transform();
  for (const auto& [attacker, orders] : info.Attackers) {
    if (!UnitToClone) break;
    eng::GameObject* copy = eng::Instantiate(UnitToClone, parent);
    copy->SetActive(true);
    auto* row = copy->GetComponent<RaidAttackerUnit>();
    if (!row) continue;
    _spawnedUnits.emplace_back(row);
    row->Init(attacker, orders, info.StreetSecurity, info.CanCancel);
  }
  // Fills up to three places: 1 attacker leaves 2 empty ones, 5 attackers leave 0. The cast to int
  // lets the difference go below zero instead of wrapping.
  const int places = std::max(3 - static_cast<int>(info.Attackers.size()), 0);
  for (int i = 0; i < places && _possibleUnitToClone; ++i) {
    eng::GameObject* copy = eng::Instantiate(_possibleUnitToClone, parent);
    copy->SetActive(true);
    if (auto* count = copy->GetComponentInChildren<eng::ui::Text>()) count->SetText("0/" + std::to_string(info.StreetSecurity));
    _spawnedDummys.emplace_back(copy);
  }
  _canCancelTimestamp = 0;
  if (!info.HaveAttackers) return;
  if (_clearLastRaids) _clearLastRaids->SetInteractable(info.CanCancel);
  // The countdown writes the label only when it frees the button itself.
  if (info.CanCancel && _clearLastRaidsText) _clearLastRaidsText->SetText(eng::Localization::Get("RaidVictimMain_AttackButtonValue"));
  // From here Update compares this time with the server clock and unlocks repel-last once it is
  // reached.
  _canCancelTimestamp = info.CanCancelTimestamp;
  if (_clearAllRaids) _clearAllRaids->SetInteractable(true);
  Rebind(_clearLastRaids, [this] { Repel(false); });
  Rebind(_clearAllRaids, [this] { Repel(true); });
}

void RaidVictimMainHUD::Repel(bool all) {
  const eng::Handle<eng::ui::Button>& pressed = all ? _clearAllRaids : _clearLastRaids;
  if (pressed) pressed->SetInteractable(false);
  // The countdown must not free repel-last again before its request answered.
  if (!all) _canCancelTimestamp = kAwaitingReply;
  eng::Handle<RaidVictimMainHUD> self(this);
  // Copied, since _buildId may be cleared or changed before the answer comes.
  const std::string buildId = _buildId;
  RaidOrderController::RaidCancel(
      buildId, all,
      [self, all, buildId] {
        if (!self || self->_buildId != buildId) return;
        // Runs after the coin breaks, seconds later than the answer, so the window and the
        // building are checked again.
        auto refill = [self, buildId] {
          if (self && self->_buildId == buildId) self->Init(buildId);
        };
        if (all)
          self->KillLastCoins(3, 1, true, refill);
        else
          self->KillLastCoins(1.5f, 1, false, refill);
      },
      [self, all, buildId] {
        // A failed repel-last drops the sentinel; 0 lies in the past, so the next Update unlocks
        // the button for another try.
        if (!all && self && self->_buildId == buildId) self->_canCancelTimestamp = 0;
      });
}

void RaidVictimMainHUD::Update() {
  // An unlocked button needs no countdown; Init or Repel locks it again.
  if (!_clearLastRaids || _clearLastRaids->interactable()) return;
  const int64_t now = LoginController::GetServerEstimatedTime();
  if (_canCancelTimestamp <= now) {
    _clearLastRaids->SetInteractable(true);
    if (_clearLastRaidsText) _clearLastRaidsText->SetText(eng::Localization::Get("RaidVictimMain_AttackButtonValue"));
  } else if (_clearLastRaidsText && _canCancelTimestamp != kAwaitingReply) {
    _clearLastRaidsText->SetText(RaidTimeText(_canCancelTimestamp, now));
  }
}

void RaidVictimMainHUD::KillLastCoins(float commonTime, float lateTime, bool killAll, std::function<void()> onDone) {
  if (_killCoinsProcess) return;
  _killCoinsProcess = StartCoroutine(KillLastCoinsProcess(commonTime, lateTime, killAll, std::move(onDone)));
}

eng::Task RaidVictimMainHUD::KillLastCoinsProcess(float commonTime, float lateTime, bool killAll,
                                                  std::function<void()> onDone) {
  const auto rows = static_cast<float>(_spawnedUnits.size());
  // The rows start staggered: with commonTime 3 and 3 rows the offsets are 0, 1 and 2 seconds.
  // With no rows the loop body, and with it the division by zero, is not reached.
  for (size_t i = 0; i < _spawnedUnits.size(); ++i)
    if (_spawnedUnits[i]) _spawnedUnits[i]->KillCoins(commonTime / rows * static_cast<float>(i), killAll);
  co_await eng::WaitForSeconds(commonTime + lateTime);
  // Through Init, onDone can destroy the rows, so it runs only after the whole wait, 3 + 1 = 4
  // seconds for repel-all.
  if (onDone) onDone();
  _killCoinsProcess = {};
}
