// The bank and racket club models' feature markers: fixed keys, and nothing shown on another player's street.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "tests/world/city_network_fixture.h"
#include "world/advanched_marker.h"

namespace {

using Kind = BuildingMarker::ActualType;

class FeatureMarkersTest : public test::CityNetworkTest {
 protected:
  // The feature marker of a model of name instantiated on the first point of slot's street.
  template <class T>
  static T* MarkerOn(StreetPoint* slot, const std::string& name) {
    BuildPoint* point = slot->GetBuildPoints().front();
    const eng::Template* model = eng::Resources::Load(BuildPoint::BuildsPath + name);
    EXPECT_TRUE(model) << name;
    if (!model) return nullptr;
    eng::GameObject* root = eng::Instantiate(*model, point->transform());
    return root->GetComponentInChildren<T>(true);
  }
};

TEST_F(FeatureMarkersTest, BankAndRacketClubCarryTheirMarkerUnderAFixedKey) {
  BankMarker* bank = MarkerOn<BankMarker>(a, "Bank");
  MafiaMarker* racket = MarkerOn<MafiaMarker>(a, "RacketClub");
  ASSERT_TRUE(bank && racket);
  EXPECT_EQ(bank->GetKey(), "BankMarker");
  EXPECT_EQ(racket->GetKey(), "MafiaMarker");
  EXPECT_EQ(BankMarker::Instance.get(), bank);
  EXPECT_EQ(MafiaMarker::Instance.get(), racket);
  EXPECT_EQ(MarkerOn<BankMarker>(a, "Farm"), nullptr);

  // Start-up has not finished here: the own street's markers keep the locked kind.
  bank->CheckMarker();
  racket->CheckMarker();
  EXPECT_EQ(bank->GetActualType(), Kind::Blocked);
  EXPECT_EQ(racket->GetActualType(), Kind::Blocked);
}

TEST_F(FeatureMarkersTest, AnotherPlayersBankShowsNothing) {
  BankMarker* bank = MarkerOn<BankMarker>(b, "Bank");
  MafiaMarker* racket = MarkerOn<MafiaMarker>(b, "RacketClub");
  ASSERT_TRUE(bank && racket);
  LoginController::OnDepositsChanged.Raise();
  LoginController::OnLevelChanged.Raise();
  EXPECT_EQ(bank->GetActualType(), Kind::None);
  EXPECT_EQ(racket->GetActualType(), Kind::None);
}

}  // namespace
