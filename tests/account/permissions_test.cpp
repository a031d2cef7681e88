/*
 * Checks at which player level each feature opens, and the exceptions: the road button, which also
 * depends on opened street segments, and the premium shop, which is a switch. The tests write the
 * level straight into LoginController's shared login response and then ask Permissions, which
 * reads it from there. As that response, the segments query and the switch outlive a test, the
 * fixture puts them back after each one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/account/login_controller.h"
#include "core/util/level_lock.h"
#include "core/util/permissions.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

class PermissionsTest : public eng::testing::EngineTest {
 protected:
  void TearDown() override {
    // An empty query stands for no city at all, which RoadButtonWithoutTheCityIsClosed relies on.
    Permissions::SetOpenedSegmentsQuery({});
    Permissions::SetPermission(PermissionType::PremiumShop, true);
    LoginController::LoginResponse = {};
    EngineTest::TearDown();
  }
  // The level stays set after the call, so later checks in the same test run at it until it is
  // changed.
  static bool At(int level, PermissionType type) {
    LoginController::LoginResponse.data.level = level;
    return Permissions::HavePermission(type);
  }
};

struct LevelCase {
  PermissionType type;
  int opensAt;
};

// WithParamInterface adds the parameter to the existing fixture, so the clean-up in TearDown also
// runs after each table row.
class LevelGates : public PermissionsTest, public ::testing::WithParamInterface<LevelCase> {};

// Tests both sides of the border: Quests, with 2, must be closed at level 1 and open at level 2.
TEST_P(LevelGates, OpenAtTheirLevel) {
  EXPECT_FALSE(At(GetParam().opensAt - 1, GetParam().type));
  EXPECT_TRUE(At(GetParam().opensAt, GetParam().type));
  EXPECT_EQ(Permissions::GetRequiredLevel(GetParam().type), GetParam().opensAt);
}

INSTANTIATE_TEST_SUITE_P(
    Types, LevelGates,
    ::testing::Values(LevelCase{PermissionType::Quests, 2}, LevelCase{PermissionType::BuyProducts, 7},
                      LevelCase{PermissionType::CustomPerkPrice, 8}, LevelCase{PermissionType::Forpes, 4},
                      LevelCase{PermissionType::Rent, 3}, LevelCase{PermissionType::Raids, 6},
                      LevelCase{PermissionType::DailyRewards, 2}, LevelCase{PermissionType::BankDeposit, 9},
                      LevelCase{PermissionType::MafiaRacket, 11}, LevelCase{PermissionType::TransportCenter, 25},
                      LevelCase{PermissionType::Trading, 31}, LevelCase{PermissionType::Infitity, 99}));

struct RoadCase {
  int level;
  // No value means that the number of opened segments is unknown, which is not the same as zero.
  std::optional<int> opened;
  bool allowed;
};

class RoadButton : public PermissionsTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(RoadButton, CountsTheOpenedSegmentsOfThePlayersStreet) {
  std::optional<int> opened = GetParam().opened;
  Permissions::SetOpenedSegmentsQuery([opened] { return opened; });
  EXPECT_EQ(At(GetParam().level, PermissionType::RoadButton), GetParam().allowed);
}

// The rows agree with five levels per opened segment: with three open, level 14 is too low and 15
// is enough, while 15 no longer does for four. With none open, level 4 is still refused, and an
// unknown number keeps the button closed even at level 20.
INSTANTIATE_TEST_SUITE_P(Cases, RoadButton,
                         ::testing::Values(RoadCase{4, 0, false}, RoadCase{5, 1, true}, RoadCase{5, 2, false},
                                           RoadCase{9, 1, true}, RoadCase{10, 2, true}, RoadCase{14, 3, false},
                                           RoadCase{15, 3, true}, RoadCase{15, 4, false}, RoadCase{20, std::nullopt, false}));

TEST_F(PermissionsTest, RoadButtonWithoutTheCityIsClosed) { EXPECT_FALSE(At(20, PermissionType::RoadButton)); }

TEST_F(PermissionsTest, RoadButtonAndPremiumShopReportNoLevel) {
  EXPECT_EQ(Permissions::GetRequiredLevel(PermissionType::RoadButton), -1);
  EXPECT_EQ(Permissions::GetRequiredLevel(PermissionType::PremiumShop), -1);
  // A value outside the enumeration gives the same -1 as a type without a fixed level.
  EXPECT_EQ(Permissions::GetRequiredLevel(static_cast<PermissionType>(14)), -1);
}

TEST_F(PermissionsTest, OnlyThePremiumShopCanBeSwitched) {
  EXPECT_TRUE(At(0, PermissionType::PremiumShop));
  Permissions::SetPermission(PermissionType::PremiumShop, false);
  // Level 99 satisfies the highest gate in the table above, so only the switch can be closing the
  // shop.
  EXPECT_FALSE(At(99, PermissionType::PremiumShop));
  eng::LogCapture log;
  Permissions::SetPermission(PermissionType::Rent, true);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Cannot set Permission Rent"));
  // Rent opens at level 3, so a closed answer at 2 shows that the refused call changed nothing.
  EXPECT_FALSE(At(2, PermissionType::Rent));
}

TEST_F(PermissionsTest, ValuesOutsideTheEnumerationAreRefused) {
  eng::LogCapture log;
  EXPECT_FALSE(At(99, static_cast<PermissionType>(14)));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Permission error? Or what"));
}

TEST_F(PermissionsTest, LevelLockShowsProtectedPartsOrDimmers) {
  auto* part = eng::GameObject::Create("Part");
  auto* dimmer = eng::GameObject::Create("Dimmer");
  // BuyProducts opens at level 7, so 6 and 7 are the two sides of the lock. A new level shows on
  // the objects only after Check is called again.
  LevelLock lock{"shop", PermissionType::BuyProducts, {part}, {dimmer}};
  LoginController::LoginResponse.data.level = 6;
  lock.Check();
  EXPECT_FALSE(part->activeSelf());
  EXPECT_TRUE(dimmer->activeSelf());
  LoginController::LoginResponse.data.level = 7;
  lock.Check();
  EXPECT_TRUE(part->activeSelf());
  EXPECT_FALSE(dimmer->activeSelf());

  // The part is still active from the check before, so finding it inactive is this lock's own
  // doing; an empty dimmer list must not prevent that.
  LevelLock noDimmers{"quests", PermissionType::Quests, {part}, {}};
  LoginController::LoginResponse.data.level = 1;
  noDimmers.Check();
  EXPECT_FALSE(part->activeSelf());
}

}  // namespace
