#pragma once
// Test suites that run game code start every test from clean static state: the profile, the settings, the
// catalogues with their derived pairings, the map and the live building maps. Controllers keep these for
// the life of the process, so without this a test sees what an earlier one loaded.
#include <gtest/gtest.h>

#include "core/account/login_controller.h"
#include "core/account/settings_controller.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/cities_controller.h"
#include "game/perks_catalog_controller.h"
#include "game/regions_controller.h"
#include "game/street_controller.h"
#include "game/street_security_controller.h"
#include "game/streets_controller.h"
#include "world/owner_colors.h"

namespace test {

inline void ClearGameState() {
  LoginController::LoginResponse = {};
  SettingsController::SettingsResponse = {};
  PerksCatalogController::PerksCatalogResponse = {};
  PerksCatalogController::ResetForTests();
  BuildsCatalogController::BuildsCatalogResponse = {};
  BuildsCatalogController::AllBuilds.Clear();
  CitiesController::CitiesResponse = {};
  RegionsController::RegionsResponse = {};
  StreetsController::StreetsResponse = {};
  StreetController::StreetCreateResponse = {};
  StreetSecurityController::GameStarted();
  BuildsController::GameStarted();
  BuildsController::BuildsResponse = {};
  BuildsController::OnlyMyBuildsResponse = {};
  OwnerColors::Install(nullptr);
}

// Clears the game state before each test of the binary, before its fixture is made.
class CleanGameState : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { ClearGameState(); }
};

// Installs CleanGameState in the binary's test run; use once per suite as a namespace-scope initialiser.
inline bool InstallCleanGameState() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CleanGameState);
  return true;
}

}  // namespace test
