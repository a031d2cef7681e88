/*
 * Chooses what the markers of the feature buildings show from the player's permission, the
 * street's owner and, for the bank, the state of the deposits. CheckMarker is the one place that
 * decides; start-up, asset, level and deposit events all lead to it, and the subclasses override
 * it with their own rule.
 */
#include "world/advanched_marker.h"

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "game/bank_deposits_controller.h"
#include "world/build_point.h"
#include "world/locked_action_notice.h"

using Kind = BuildingMarker::ActualType;

Callback AdvanchedMarker::GetDefaultAction() {
  return [caseName = _onBlockedCase, permission = _permissionType] { ShowLockedActionNotice(caseName, permission); };
}

bool AdvanchedMarker::HavePermission() const {
  return NetworkController::IsAlreadyInit() && Permissions::HavePermission(_permissionType);
}

void AdvanchedMarker::CheckMarker() {
  if (!HavePermission()) SetDefaultType();
}

bool AdvanchedMarker::OnStrangersStreet() {
  // Without a build point the answer is false, so such a marker follows the rule for the player's
  // own street.
  BuildPoint* point = GetBuildPoint();
  return point && point->GetOwnerId() != LoginController::GetUserId();
}

void AdvanchedMarker::OnEnable() {
  BuildingMarker::OnEnable();
  LoginController::OnAssetsChanged.Add(this, [this] { CheckMarker(); });
  LoginController::OnLevelChanged.Add(this, [this] { CheckMarker(); });
}

void AdvanchedMarker::OnDisable() {
  LoginController::OnAssetsChanged.Remove(this);
  LoginController::OnLevelChanged.Remove(this);
  BuildingMarker::OnDisable();
}

void AdvanchedMarker::Start() { StartCoroutine(CheckAfterStartUp()); }

eng::Task AdvanchedMarker::CheckAfterStartUp() {
  // Before start-up ends HavePermission is false whatever the level, so an earlier check alone
  // would leave the marker at its default kind.
  eng::WaitUntil started([] { return NetworkController::IsAlreadyInit(); });
  co_await started;
  CheckMarker();
}

void BankMarker::CheckMarker() {
  if (OnStrangersStreet()) {
    SetActualType(Kind::None);
  } else if (!HavePermission()) {
    SetDefaultType();
  } else {
    SetActualType(BankDepositsController::HaveReadyDeposits() ? Kind::BankDepositGet : Kind::BankDeposit);
  }
}

void BankMarker::OnEnable() {
  AdvanchedMarker::OnEnable();
  Instance = eng::Handle<BankMarker>(this);
  LoginController::OnDepositsChanged.Add(this, [this] { CheckMarker(); });
}

void BankMarker::OnDisable() {
  LoginController::OnDepositsChanged.Remove(this);
  // Cleared only if it still points here: when another bank marker was enabled in the meantime,
  // that one stays registered.
  if (Instance.get() == this) Instance = {};
  AdvanchedMarker::OnDisable();
}

void MafiaMarker::CheckMarker() {
  if (OnStrangersStreet()) {
    SetActualType(Kind::None);
  } else {
    SetActualType(HavePermission() ? Kind::Mafia : _defaultType);
  }
}

void MafiaMarker::OnEnable() {
  AdvanchedMarker::OnEnable();
  Instance = eng::Handle<MafiaMarker>(this);
}

void MafiaMarker::OnDisable() {
  if (Instance.get() == this) Instance = {};
  AdvanchedMarker::OnDisable();
}
