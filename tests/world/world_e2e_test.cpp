// Against the local game server: after sign-in and the loads, every server street binds to its slot and
// opens its segments, and the player's build points carry the positions the server numbers.
#include <gtest/gtest.h>

#include <set>

#include "app/content/english_texts.h"
#include "app/templates/ui_templates.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/account/registration_controller.h"
#include "core/account/settings_controller.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/cities_controller.h"
#include "game/perks_catalog_controller.h"
#include "game/regions_controller.h"
#include "game/street_controller.h"
#include "game/streets_controller.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/building_holder.h"
#include "tests/support/error_watch.h"
#include "world/building_marker.h"
#include "world/city_streets.h"
#include "world/street_point.h"

namespace {

class WorldEndToEnd : public test::GameServerTest {
 protected:
  // The device id is set before any sign-in. The texts and UI templates are registered before the
  // scene that is built at the end, and the emptied responses make sure that what the tests find
  // came from the server.
  void SetUp() override {
    GameServerTest::SetUp();
    eng::Settings::Set("device.id", "world-e2e-device");
    LoadBuiltInTexts();
    RegisterUiTemplates();
    LoginController::LoginResponse = {};
    StreetsController::StreetsResponse = {};
    test::SceneBuilder().Network().City().Load();
  }
  void TearDown() override {
    eng::Settings::Unset("device.id");
    BuildPoint::ClearRegistries();
    GameServerTest::TearDown();
    // The check comes last, so errors logged while the server fixture and the scene are taken down
    // count as well.
    _errors.Check();
  }
  // Runs one asynchronous request to its end by turning frames until either callback fires. The
  // result is false when the request fails and also when RunUntil gives up waiting.
  static bool Stage(const std::function<void(Callback, Callback)>& start) {
    bool done = false, failed = false;
    start([&done] { done = true; }, [&failed] { failed = true; });
    return RunUntil([&] { return done || failed; }) && done;
  }
  // Signs in, loads what the city needs, binds the streets (creating the player's) and opens their segments.
  void SignInAndOpenCity(StreetsController::Street& street) {
    // The steps run one at a time because later ones use earlier results: the city and region ids
    // come from the profile that the login filled. A failed ASSERT returns from this helper only,
    // so the tests call HasFatalFailure afterwards.
    ASSERT_TRUE(Stage([](Callback s, Callback f) { RegistrationController::Registration(s, f); }));
    ASSERT_TRUE(Stage([](Callback s, Callback f) { LoginController::Login(s, f); }));
    ASSERT_TRUE(Stage([](Callback s, Callback f) { SettingsController::GetSettings(s, f); }));
    const auto& profile = LoginController::LoginResponse.data;
    ASSERT_TRUE(Stage([](Callback s, Callback f) { PerksCatalogController::GetPerksCatalog(s, f); }));
    ASSERT_TRUE(Stage([](Callback s, Callback f) { BuildsCatalogController::GetBuildsCatalog(s, f); }));
    ASSERT_TRUE(Stage([&](Callback s, Callback f) { CitiesController::GetCities(profile.cityId, s, f); }));
    ASSERT_TRUE(Stage([&](Callback s, Callback f) { RegionsController::GetRegions(profile.cityId, profile.regionId, s, f); }));
    ASSERT_TRUE(Stage([](Callback s, Callback f) { StreetsController::UpdateStreets(s, f); }));
    // A player without a street gets one at free coordinates. The list is then loaded again,
    // because the new street has to be in the response for the lookup and for the binding of the
    // slots.
    if (!StreetsController::GetPlayerStreet("", street)) {
      StreetsController::Postion free;
      ASSERT_TRUE(StreetsController::GetFreeCoords(free));
      ASSERT_TRUE(Stage([&](Callback s, Callback f) { StreetController::CreateStreet({1, 1000}, {free.x, free.y}, s, f); }));
      ASSERT_TRUE(Stage([](Callback s, Callback f) { StreetsController::UpdateStreets(s, f); }));
      ASSERT_TRUE(StreetsController::GetPlayerStreet("", street));
    }

    // The slots are bound from the loaded streets, so this must follow the last UpdateStreets and
    // precede the opening of segments.
    CityStreets::InitStreets();
    bool opened = false;
    NetworkController* host = NetworkController::Instance.get();
    ASSERT_NE(host, nullptr);
    // The flag is a parameter and not a capture: the lambda object dies at the end of this
    // statement, while the coroutine runs on for many frames. The reference stays good because the
    // function waits below until the flag is set.
    host->StartCoroutine([](bool& done) -> eng::Task {
      co_await CityStreets::OpenFirstSegments();
      co_await CityStreets::CalculateCrossRoadsAndPaths();
      done = true;
    }(opened));
    ASSERT_TRUE(RunUntil([&] { return opened; }));

    }
  eng::TempDataDir _dataDir;
  test::ErrorWatch _errors;
};

TEST_F(WorldEndToEnd, ServerStreetsBindToTheirSlotsAndThePlayersPointsHaveServerPositions) {
  StreetsController::Street street;
  SignInAndOpenCity(street);
  ASSERT_FALSE(HasFatalFailure());
  const auto& profile = LoginController::LoginResponse.data;
  for (const auto& s : StreetsController::StreetsResponse.data.streets) {
    // The server's x coordinate of a street is the id of its slot in the scene.
    StreetPoint* slot = StreetPoint::GetStreetPointById(s.position.x);
    ASSERT_NE(slot, nullptr) << s.position.x;
    EXPECT_EQ(slot->StreetId, s._id.Text());
    EXPECT_EQ(slot->GetOwnerId(), s.owner.Text());
    EXPECT_GE(slot->GetOpenedSegmentsCount(), 1);
  }
  StreetPoint* mine = StreetPoint::GetStreetPointServerId(street._id.Text());
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->IsPlayerOwner());
  EXPECT_NEAR(mine->transform()->position().y, 0.01f, 1e-5f);
  // The server numbers a street's points 1..12 (rules.streetPointCount), x always 1.
  std::set<int> ys;
  for (BuildPoint* p : mine->GetBuildPoints()) {
    auto pos = p->GetServerPosition();
    EXPECT_EQ(pos.OwnerId, profile._id);
    EXPECT_EQ(pos.x, 1);
    EXPECT_EQ(p->StreetId, street._id.Text());
    ys.insert(pos.y);
  }
  // Twelve different values with 1 as the lowest and 12 as the highest leave no gap and no
  // duplicate; a repeated number would make the set smaller.
  EXPECT_EQ(ys.size(), 12u);
  EXPECT_EQ(*ys.begin(), 1);
  EXPECT_EQ(*ys.rbegin(), 12);
}

// The building is put on the server behind the game's back, at x 1 and y 3 and not yet built. The
// game learns of it by loading the builds and passing each one to UpdateBuild.
TEST_F(WorldEndToEnd, BuildingCreatedOnTheServerStandsOnItsPointAfterTheReload) {
  StreetsController::Street street;
  SignInAndOpenCity(street);
  ASSERT_FALSE(HasFatalFailure());
  const std::string me = LoginController::LoginResponse.data._id;
  Server().Control("/_control/builds", {{"owner", me}, {"typeId", "guardhouse"}, {"built", false},
                                        {"position", {{"x", 1}, {"y", 3}, {"angle", 0}}}});
  ASSERT_TRUE(Stage([](Callback s, Callback f) { BuildsController::GetBuilds(false, s, f); }));
  for (const auto& build : BuildsController::BuildsResponse.data.builds) BuildsController::UpdateBuild(build);
  // The condition is never true, so frames run for the full 100 milliseconds and the scene can
  // place the building. The result is of no interest.
  RunUntil([] { return false; }, std::chrono::milliseconds(100));

  BuildPoint* point = BuildPoint::GetBuildPointByOwnerAndPos(me, 1, 3);
  ASSERT_NE(point, nullptr);
  ASSERT_NE(point->GetBuildedBuild(), nullptr);
  EXPECT_EQ(point->GetBuildedBuild()->name(), "GuardHouse(Clone)");
  EXPECT_EQ(point->GetBuildItemId(), "guardhouse");
  // The empty plot's model gives way to the building. Since the record says it is not built, the
  // holder must also report a construction.
  EXPECT_FALSE(point->_emptyBuild->activeSelf());
  EXPECT_TRUE(point->GetBuildingHolder()->WasBuilding());
  EXPECT_EQ(point->GetBuildingMarker()->GetActualType(), BuildingMarker::ActualType::Building);
}

}  // namespace
