// The start-up's binding of the listed streets to their slots, ahead of InitStreets or in it.
#include <gtest/gtest.h>

#include <string>

#include "core/account/login_controller.h"
#include "game/streets_controller.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/error_watch.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/city_layout.h"
#include "world/city_streets.h"
#include "world/house_cell.h"
#include "world/segment_point.h"
#include "world/street_point.h"

namespace {

// The slot number is the first value of the position, and it decides which StreetPoint the street
// is bound to.
StreetsController::Street Listed(const std::string& id, const std::string& owner, int slot) {
  StreetsController::Street street;
  street._id = id;
  street.owner = owner;
  street.position = {slot, 1};
  return street;
}

class CityStreetsTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The responses are static, so they are emptied before the test fills in its own. Player "A"
    // makes the street in slot 2 the player's own.
    LoginController::LoginResponse = {};
    LoginController::LoginResponse.data._id = "A";
    StreetsController::StreetsResponse = {};
    HouseCell::ClearRegistry();
    test::SceneBuilder().City().Load();
  }
  void TearDown() override {
    // The check comes first, so it covers what the test itself logged and not the clean-up that
    // follows.
    _errors.Check();
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    StreetsController::StreetsResponse = {};
    EngineTest::TearDown();
  }
  static int OpenCount(const StreetPoint* slot) {
    int n = 0;
    for (const SegmentPoint* s : slot->GetSegmentPoints()) n += s->gameObject()->activeSelf();
    return n;
  }
  // How far a slot stands above its place in the layout. The player's own slot is lifted by 0.01
  // when it is bound, so a second binding would show up as a larger value.
  static float Raised(int slotId) {
    return StreetPoint::GetStreetPointById(slotId)->transform()->position().y - CityLayout::SlotPosition(slotId).y;
  }
  test::ErrorWatch _errors;
};

TEST_F(CityStreetsTest, StreetsSetUpAheadAreLeftAsTheyAreAndTheOthersAreBoundByInitStreets) {
  // This refers to the shared response itself, so filling it also sets the list that InitStreets
  // works from.
  auto& streets = StreetsController::StreetsResponse.data.streets;
  streets = {Listed("sA", "A", 2), Listed("sB", "B", 3), Listed("sC", "C", 4)};
  CityStreets::SetUpAhead(streets[0]);
  CityStreets::SetUpAhead(streets[1]);
  // A slot bound already is not bound again.
  CityStreets::SetUpAhead(Listed("sX", "X", 3));
  StreetPoint* mine = StreetPoint::GetStreetPointById(2);
  StreetPoint* theirs = StreetPoint::GetStreetPointById(3);
  EXPECT_EQ(mine->StreetId, "sA");
  EXPECT_EQ(theirs->GetOwnerId(), "B");
  EXPECT_EQ(OpenCount(mine), 1);
  EXPECT_FLOAT_EQ(Raised(2), 0.01f);
  // Being listed isn't enough: slot 4 stays unbound until InitStreets, because nothing set it up
  // ahead.
  EXPECT_TRUE(StreetPoint::GetStreetPointById(4)->StreetId.empty());

  CityStreets::InitStreets();
  Frames(10);
  // Binding a street twice would raise the player's slot again and register its points twice (logged as an error).
  EXPECT_FLOAT_EQ(Raised(2), 0.01f);
  // The owner's registry must hold each point of the slot once. Registering them again would make
  // it larger than the slot's own list.
  EXPECT_EQ(BuildPoint::BuildPointsByOwnerId["A"].size(), mine->GetBuildPoints().size());
  EXPECT_EQ(theirs->StreetId, "sB");
  StreetPoint* late = StreetPoint::GetStreetPointById(4);
  EXPECT_EQ(late->StreetId, "sC");
  EXPECT_EQ(late->GetOwnerId(), "C");
  EXPECT_GE(OpenCount(late), 1);
}

TEST_F(CityStreetsTest, ASlotSetUpAheadForAnotherStreetIsBoundAgainToTheListedOne) {
  CityStreets::SetUpAhead(Listed("old", "B", 3));
  // The list names another street for slot 3 than the one set up ahead. InitStreets must therefore
  // compare the street and not just see that the slot is taken: a matching one is left alone, as
  // in the test above, and a different one is replaced.
  StreetsController::StreetsResponse.data.streets = {Listed("new", "C", 3)};
  // Its points are registered again, under the new owner.
  CityStreets::InitStreets();
  StreetPoint* slot = StreetPoint::GetStreetPointById(3);
  EXPECT_EQ(slot->StreetId, "new");
  EXPECT_EQ(slot->GetOwnerId(), "C");
  // Equal sizes show that all the slot's points moved to the new owner, with none missing or
  // doubled.
  EXPECT_EQ(BuildPoint::BuildPointsByOwnerId["C"].size(), slot->GetBuildPoints().size());
}

}  // namespace
