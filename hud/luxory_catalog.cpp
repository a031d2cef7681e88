/*
 * Keeps the store's luxury packs in one lazily built catalogue, finds the pack that sells a type
 * and tells from the login data whether the player owns it.
 */
#include "hud/luxory_catalog.h"

#include <algorithm>

#include "core/account/login_controller.h"

std::unique_ptr<LuxoryCatalog> LuxoryCatalog::_instance;

namespace {
// The three luxury packs of the store, each a luxury version of an ordinary type.
LuxoryCatalog Asset() {
  LuxoryCatalog catalog;
  catalog._units = {
      {"1st_build_pack", "51ae2c6b-6619-4800-ac01-a7217b390492", "bank", 4.99f},
      {"2st_build_pack", "0c7838bd-6b74-4fe5-893e-43a9c2c60612", "racketclub", 9.99f},
      {"3st_build_pack", "82bf09a1-498a-46a9-882f-f66e27ccb12d", "apartments", 14.99f},
  };
  return catalog;
}
}  // namespace

bool LuxoryCatalog::Unit::Purchased() const {
  // Read from the login response on each call, so the answer follows the profile without any state
  // in the unit.
  const auto& builds = LoginController::LoginResponse.data.builds;
  return std::any_of(builds.begin(), builds.end(), [this](const auto& build) { return build.typeId == BuildTypeId; });
}

const LuxoryCatalog& LuxoryCatalog::GetInstance() {
  if (!_instance) _instance = std::make_unique<LuxoryCatalog>(Asset());
  return *_instance;
}

const LuxoryCatalog::Unit* LuxoryCatalog::GetPurchaseUnitByBuildTypeId(const std::string& buildTypeId) {
  const auto& units = GetInstance()._units;
  auto it = std::find_if(units.begin(), units.end(), [&](const Unit& unit) { return unit.BuildTypeId == buildTypeId; });
  // The pointer leads into the kept catalogue, which goes on owning the unit.
  return it == units.end() ? nullptr : &*it;
}
