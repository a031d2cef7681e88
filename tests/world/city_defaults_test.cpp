// With nothing installed, what the city asks of the parts above it keeps its defaults: the HUD counts as shown
// only while a "MainHUD" window is open and allows every tap, streets read white, no simple OK pop-up is open,
// the racket and bank rules answer no, and camera moves are logged and left undone.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "world/camera_moves.h"
#include "world/city_hud.h"
#include "world/feature_windows.h"
#include "world/owner_colors.h"
#include "world/racket_and_bank_rules.h"

namespace {

TEST(CityDefaultsTest, QueriesAnswerTheirDefaults) {
  CityHud::Install(nullptr);
  OwnerColors::Install(nullptr);
  FeatureWindows::Install(nullptr);
  RacketAndBankRules::Install(nullptr);
  EXPECT_FALSE(CityHud::Current().IsMainHudShown()) << "no window named MainHUD is open";
  EXPECT_TRUE(CityHud::Current().MyBuildsAllowed());
  EXPECT_TRUE(CityHud::Current().EnemyBuildsAllowed());
  EXPECT_EQ(OwnerColors::Current().OfStreet(3), eng::Color::white());
  EXPECT_EQ(OwnerColors::Current().OfOwner("someone"), eng::Color::white());
  EXPECT_FALSE(FeatureWindows::Current().SimpleOkOpen());
  EXPECT_FALSE(RacketAndBankRules::Current().IsPlayerRacketable());
  EXPECT_FALSE(RacketAndBankRules::Current().HaveReadyDeposits());
  EXPECT_EQ(RacketAndBankRules::Current().GetFinishedDepositSum(), 0);
}

TEST(CityDefaultsTest, CameraMovesWithoutARigAreLoggedEachTime) {
  CameraMoves* previous = CameraMoves::Install(nullptr);
  eng::LogCapture log;
  CameraMoves::Current().GoToMyStreet();
  CameraMoves::Current().GoToMyStreet();
  CameraMoves::Current().MovePivotTo({1, 0, 1});
  EXPECT_EQ(log.Count("CamMover is not in the scene: the camera stays where it is"), 2u);
  EXPECT_EQ(log.Count("CamMover is not in the scene: the camera pivot stays where it is"), 1u);
  CameraMoves::Install(previous);
}

}  // namespace
