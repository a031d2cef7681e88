#pragma once
// Markers of the feature buildings: a fixed key, a feature permission, and the locked-feature notice as the
// default action. The bank marker tells whether a deposit is ready to collect; the racket marker whether the
// racket is open. On a build point they speak only for the player's own street; another player's bank or
// racket club shows nothing.
#include <string>

#include "core/util/permissions.h"
#include "engine/core/handle.h"
#include "world/building_marker.h"

class AdvanchedMarker : public BuildingMarker {
 public:
  const std::string& GetKey() override { return _markerKey; }
  // Shows the locked-feature pop-up.
  Callback GetDefaultAction() override;
  // Start-up has finished and the player's level grants the feature.
  bool HavePermission() const;
  // Without the permission the default kind; otherwise the rule of the kind of marker.
  virtual void CheckMarker();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Set by the model.
  PermissionType _permissionType = PermissionType::Quests;
  std::string _markerKey = "kek";
  std::string _onBlockedCase = "kok";

 protected:
  // The marker stands on another player's street.
  bool OnStrangersStreet();

 private:
  eng::Task CheckAfterStartUp();
};

class BankMarker : public AdvanchedMarker {
 public:
  static inline eng::Handle<BankMarker> Instance;

  // BankDepositGet while a deposit is ready, BankDeposit otherwise.
  void CheckMarker() override;
  void OnEnable() override;
  void OnDisable() override;
};

class MafiaMarker : public AdvanchedMarker {
 public:
  static inline eng::Handle<MafiaMarker> Instance;

  // Mafia while the racket is open.
  void CheckMarker() override;
  void OnEnable() override;
  void OnDisable() override;
};
