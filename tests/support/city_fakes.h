/*
 * Lets a test replace single answers of the city's interfaces while the others keep their
 * defaults. A virtual call lands in the override, which looks at its std::function at that moment,
 * so a test may set or clear one between calls. With none set, the call goes on to the base
 * version; the exceptions are the neighbour building and the rent windows, which then do nothing.
 * The choice rests on whether a function is set, not on what it returns.
 */
#pragma once
// Test implementations of what the city asks of the parts above it: each call runs its function when a test
// set one, else the interface's own default.
#include <functional>
#include <string>

#include "world/camera_moves.h"
#include "world/city_hud.h"
#include "world/feature_windows.h"
#include "world/owner_colors.h"
#include "world/racket_and_bank_rules.h"
#include "world/reflex_effects.h"

namespace test {

struct FakeCameraMoves : CameraMoves {
  std::function<void()> goToMyStreet;

  // The base is named in full because a plain GoToMyStreet() would call this override again
  // without end. The return leaves before an empty function could be called, which would throw
  // std::bad_function_call.
  void GoToMyStreet() override {
    if (!goToMyStreet) return CameraMoves::GoToMyStreet();
    goToMyStreet();
  }
};

struct FakeCityHud : CityHud {
  std::function<bool()> mainHudShown;
  // Feeds MyBuildsAllowed, as the next field feeds EnemyBuildsAllowed; the names differ from the
  // methods they answer.
  std::function<bool()> canInteractWithMyBuilds;
  std::function<bool()> canInteractWithEnemyBuilds;
  std::function<void(AbstractWindow*, const std::string&)> initNeighbourBuilding;

  bool IsMainHudShown() override { return mainHudShown ? mainHudShown() : CityHud::IsMainHudShown(); }
  bool MyBuildsAllowed() override { return canInteractWithMyBuilds ? canInteractWithMyBuilds() : CityHud::MyBuildsAllowed(); }
  bool EnemyBuildsAllowed() override {
    return canInteractWithEnemyBuilds ? canInteractWithEnemyBuilds() : CityHud::EnemyBuildsAllowed();
  }
  // With no function set the window stays as it was and CityHud's version is not reached.
  void InitNeighbourBuilding(AbstractWindow* window, const std::string& buildId) override {
    if (initNeighbourBuilding) initNeighbourBuilding(window, buildId);
  }
};

// An unset function makes its override return without touching window or point: with only
// initRentClient set, InitRentCongratulation does nothing.
struct FakeFeatureWindows : FeatureWindows {
  std::function<void(AbstractWindow*, BuildPoint*)> initRentOwnerAsActiveRequest;
  std::function<void(AbstractWindow*, BuildPoint*)> initRentOwnerAsCatalog;
  std::function<void(AbstractWindow*, BuildPoint*)> initRentClient;
  std::function<void(AbstractWindow*, BuildPoint*)> initRentCongratulation;

  void InitRentOwnerAsActiveRequest(AbstractWindow* window, BuildPoint* point) override {
    if (initRentOwnerAsActiveRequest) initRentOwnerAsActiveRequest(window, point);
  }
  void InitRentOwnerAsCatalog(AbstractWindow* window, BuildPoint* point) override {
    if (initRentOwnerAsCatalog) initRentOwnerAsCatalog(window, point);
  }
  void InitRentClient(AbstractWindow* window, BuildPoint* point) override {
    if (initRentClient) initRentClient(window, point);
  }
  void InitRentCongratulation(AbstractWindow* window, BuildPoint* point) override {
    if (initRentCongratulation) initRentCongratulation(window, point);
  }
};

struct FakeReflexEffects : ReflexEffects {
  std::function<void(eng::Vector3, const std::string&)> recolor;
  std::function<void(eng::Vector3, const std::string&)> attack;

  void Recolor(eng::Vector3 point, const std::string& ownerId) override {
    if (!recolor) return ReflexEffects::Recolor(point, ownerId);
    recolor(point, ownerId);
  }
  void Attack(eng::Vector3 point, const std::string& raiderId) override {
    if (!attack) return ReflexEffects::Attack(point, raiderId);
    attack(point, raiderId);
  }
};

// The deposit answers are not tied together: with haveReadyDeposits returning true and
// getFinishedDepositSum unset, the sum is still the base's. A getFinishedDepositSum that returns 0
// gives 0, not the base's sum.
struct FakeRacketAndBankRules : RacketAndBankRules {
  std::function<bool()> isPlayerRacketable;
  std::function<bool()> haveReadyDeposits;
  std::function<int64_t()> getFinishedDepositSum;
  std::function<void(const std::string&, int64_t, Callback, bool)> showBankMessage;

  bool IsPlayerRacketable() override {
    return isPlayerRacketable ? isPlayerRacketable() : RacketAndBankRules::IsPlayerRacketable();
  }
  bool HaveReadyDeposits() override { return haveReadyDeposits ? haveReadyDeposits() : RacketAndBankRules::HaveReadyDeposits(); }
  int64_t GetFinishedDepositSum() override {
    return getFinishedDepositSum ? getFinishedDepositSum() : RacketAndBankRules::GetFinishedDepositSum();
  }
  // Both branches move onClick, so the return matters: without it the second call would pass on a
  // moved-from callback.
  void ShowBankMessage(const std::string& caseName, int64_t amount, Callback onClick, bool addToOk) override {
    if (!showBankMessage) return RacketAndBankRules::ShowBankMessage(caseName, amount, std::move(onClick), addToOk);
    showBankMessage(caseName, amount, std::move(onClick), addToOk);
  }
};

// The two lookups are faked apart, so a test that needs a street and its owner to agree on a
// colour sets both.
struct FakeOwnerColors : OwnerColors {
  std::function<eng::Color(int)> byStreetId;
  std::function<eng::Color(const std::string&)> byOwnerId;

  eng::Color OfStreet(int streetId) override { return byStreetId ? byStreetId(streetId) : OwnerColors::OfStreet(streetId); }
  eng::Color OfOwner(const std::string& ownerId) override {
    return byOwnerId ? byOwnerId(ownerId) : OwnerColors::OfOwner(ownerId);
  }
};

}  // namespace test
