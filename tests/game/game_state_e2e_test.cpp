// Against the local game server: a new device account signs up and in, then loads the catalogues, the map
// and the streets of its region one after the other, as the start-up does, and makes its street.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/content/english_texts.h"
#include "app/templates/ui_templates.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/account/registration_controller.h"
#include "core/account/settings_controller.h"
#include "core/net/network_response_queue.h"
#include "core/util/permissions.h"
#include "game/builds_catalog_controller.h"
#include "game/cities_controller.h"
#include "game/perks_catalog_controller.h"
#include "game/regions_controller.h"
#include "game/street_controller.h"
#include "game/streets_controller.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/seed_copy.h"

namespace {

// The controllers keep their last responses and caches in static members, which outlive a single
// test. SetUp therefore empties those these tests read before the network scene loads, and
// TearDown takes the listeners off again. The tests drive the real controllers; the fixture adds
// only a log of raised events and a helper that waits for one call to end.
class GameStateEndToEnd : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    // Set before the client is prepared and unset in TearDown, so the id does not stay behind in
    // the shared settings for later tests.
    eng::Settings::Set("device.id", "e2e-device");
    test::PrepareClient();
    PerksCatalogController::PerksCatalogResponse = {};
    BuildsCatalogController::BuildsCatalogResponse = {};
    // This cache is separate from the response above and needs its own reset; a test below
    // compares its size with the number of loaded build types, where leftovers could count too.
    BuildsCatalogController::AllBuilds.Clear();
    CitiesController::CitiesResponse = {};
    RegionsController::RegionsResponse = {};
    StreetsController::StreetsResponse = {};
    test::LoadNetworkScene();
    Listen(PerksCatalogController::OnPerksCatalogResponseGetted, "perks");
    Listen(BuildsCatalogController::OnBuildsCatalogResponseGetted, "buildTypes");
    Listen(CitiesController::OnCitiesResponseGetted, "cities");
    Listen(RegionsController::OnRegionsResponseGetted, "regions");
    Listen(StreetsController::OnStreetsResponseGetted, "streets");
    // No load in the first five stages creates a street, so this label must not show up in the
    // order checked there.
    Listen(StreetController::OnStreetCreateResponseGetted, "streetCreated");
  }
  void TearDown() override {
    // The handlers hold a pointer to this fixture, so they have to go before it is destroyed; an
    // event raised later would otherwise write into a dead log.
    for (auto& remove : _unsubscribe) remove();
    eng::Settings::Unset("device.id");
    GameServerTest::TearDown();
  }

  // Records the name each time the event is raised and keeps the matching removal for TearDown.
  // The removal holds the event by reference, which works because the events passed in are static
  // members and outlive the fixture.
  void Listen(eng::Event<>& event, std::string name) {
    auto id = event.Add([this, name] { _events.push_back(name); });
    _unsubscribe.push_back([&event, id] { event.Remove(id); });
  }

  // Runs one stage: start calls it with a success callback; true once that callback ran.
  static bool Stage(const std::function<void(Callback, Callback)>& start) {
    bool done = false, failed = false;
    start([&done] { done = true; }, [&failed] { failed = true; });
    // Either callback ends the wait, so a refusal does not have to run into the limit of RunUntil.
    // The result is false both after a failure callback and when RunUntil itself gives up.
    return RunUntil([&] { return done || failed; }) && done;
  }

  // As a member it exists before SetUp runs and goes away after TearDown, so it spans the whole
  // test.
  eng::TempDataDir _dataDir;
  std::vector<std::string> _events;
  std::vector<std::function<void()>> _unsubscribe;
};

TEST_F(GameStateEndToEnd, SignsInAndLoadsCataloguesMapAndStreetsInStageOrder) {
  // Every stage is asserted, because each needs what the earlier ones left behind: login needs the
  // registered account, and the map stages need the ids from the profile.
  ASSERT_TRUE(Stage([](Callback s, Callback f) { RegistrationController::Registration(s, f); }));
  ASSERT_TRUE(Stage([](Callback s, Callback f) { LoginController::Login(s, f); }));
  ASSERT_TRUE(Stage([](Callback s, Callback f) { SettingsController::GetSettings(s, f); }));
  // A reference into the static login response, not a copy: the lines below read what it holds at
  // that moment.
  const auto& profile = LoginController::LoginResponse.data;
  ASSERT_FALSE(profile.token.empty());

  ASSERT_TRUE(Stage([](Callback s, Callback f) { PerksCatalogController::GetPerksCatalog(s, f); }));
  ASSERT_TRUE(Stage([](Callback s, Callback f) { BuildsCatalogController::GetBuildsCatalog(s, f); }));
  ASSERT_TRUE(Stage([&](Callback s, Callback f) { CitiesController::GetCities(profile.cityId, s, f); }));
  ASSERT_TRUE(Stage([&](Callback s, Callback f) { RegionsController::GetRegions(profile.cityId, profile.regionId, s, f); }));
  ASSERT_TRUE(Stage([](Callback s, Callback f) { StreetsController::UpdateStreets(s, f); }));
  // The exact comparison also shows that each load raised its event once; a repeated event would
  // make the list longer.
  EXPECT_EQ(_events, (std::vector<std::string>{"perks", "buildTypes", "cities", "regions", "streets"}));

  // Catalogues of the seed: sorted by price, needs paired with their suppliers.
  EXPECT_EQ(PerksCatalogController::PerksCatalogResponse.data.perks.size(),
            test::ReadSeedJson(TARVOSA_SOURCE_DIR "/devserver/data/perks.json").size());
  const auto& types = BuildsCatalogController::BuildsCatalogResponse.data.buildTypes;
  ASSERT_FALSE(types.empty());
  // Compares each type with the one before it, hence the start at 1. Equal prices are allowed.
  for (size_t i = 1; i < types.size(); ++i) EXPECT_LE(types[i - 1].price, types[i].price);
  EXPECT_EQ(BuildsCatalogController::AllBuilds.Size(), types.size());
  // The lookup works in both directions: a need leads to its supplier, and a supplier to its need.
  EXPECT_EQ(PerksCatalogController::GetAntipodFromNegative("need_grain").Text(), "grain");
  EXPECT_EQ(PerksCatalogController::GetAntipodFromPositive("flour").Text(), "need_flour");

  // The map: the player's city and region with its day cycle.
  ASSERT_EQ(CitiesController::CitiesResponse.data.cities.size(), 1u);
  EXPECT_EQ(CitiesController::CitiesResponse.data.cities[0]._id.Text(), profile.cityId);
  RegionsController::Region region;
  ASSERT_TRUE(RegionsController::GetRegionById(profile.regionId, region));
  EXPECT_EQ(region.day.duration, 600);
  EXPECT_EQ(region.user.limit, 40);

  // A new player has no street: he takes the first free position and the list is loaded again.
  StreetsController::Street street;
  // The same query is repeated after the creation and must then succeed, so this first miss shows
  // that the street found later is the new one.
  EXPECT_FALSE(StreetsController::GetPlayerStreet("", street));
  StreetsController::Postion free;
  ASSERT_TRUE(StreetsController::GetFreeCoords(free));
  EXPECT_EQ(free, (StreetsController::Postion{1, 1}));
  ASSERT_TRUE(Stage([&](Callback s, Callback f) { StreetController::CreateStreet({1, 1000}, {free.x, free.y}, s, f); }));
  // The creation's own reply goes to StreetCreateResponse, so the list has to be loaded again
  // before the lookup; the id check below then ties the two together.
  ASSERT_TRUE(Stage([](Callback s, Callback f) { StreetsController::UpdateStreets(s, f); }));
  ASSERT_TRUE(StreetsController::GetPlayerStreet("", street));
  EXPECT_EQ(street.position, free);
  EXPECT_EQ(street.owner.Text(), profile._id);
  EXPECT_EQ(street._id.Text(), StreetController::StreetCreateResponse.data._id.Text());
  EXPECT_EQ(_events.back(), "streets");
}

// Follows one price of 35 through the two overloads of SetRentPrice. The one with callbacks sends
// it to the server and leaves the cache alone; the one without takes the values of a push and
// brings the cache up to date. Their arguments differ in order: the price comes first in the
// former and last in the latter.
TEST_F(GameStateEndToEnd, RentPricePushedByTheServerReachesTheCachedPoint) {
  // The device's account exists at the level that opens rent.
  auto made = Server().Control("/_control/players", {{"login", LoginController::DeviceLogin()},
                                                     {"password", LoginController::DevicePassword()},
                                                     {"level", Permissions::RentLevel}});
  // The empty default makes a reply without a status fail this check, with the whole reply in the
  // message.
  ASSERT_EQ(made.value("status", ""), "ok") << made.dump();
  ASSERT_TRUE(Stage([](Callback s, Callback f) { LoginController::Login(s, f); }));
  ASSERT_TRUE(Stage([](Callback s, Callback f) { SettingsController::GetSettings(s, f); }));
  ASSERT_TRUE(Stage([](Callback s, Callback f) { StreetController::CreateStreet({1, 1000}, {1, 1}, s, f); }));
  ASSERT_TRUE(Stage([](Callback s, Callback f) { StreetsController::UpdateStreets(s, f); }));
  StreetsController::Street street;
  ASSERT_TRUE(StreetsController::GetPlayerStreet("", street));

  const std::string streetId = street._id.Text();
  ASSERT_TRUE(Stage([&](Callback s, Callback f) { StreetsController::SetRentPrice(35, streetId, 1, 10, s, f); }));
  int64_t price = 0;
  EXPECT_FALSE(StreetsController::TryToGetRentPrice(LoginController::GetUserId(), 1, 10, price)) << "the reply changes no cache";

  // The region channel would deliver this; the point is new to the cache, so the list is reloaded.
  bool raised = false;
  auto id = StreetsController::OnRentPointUpdate.Add([&](std::string, int32_t, int32_t) { raised = true; });
  StreetsController::SetRentPrice(streetId, 1, 10, 35);
  // The event comes only after the reload, so frames have to run before the cache is read.
  ASSERT_TRUE(RunUntil([&] { return raised; }));
  // The handler writes to a local variable and must be gone before that variable is.
  StreetsController::OnRentPointUpdate.Remove(id);
  EXPECT_TRUE(StreetsController::TryToGetRentPrice(LoginController::GetUserId(), 1, 10, price));
  EXPECT_EQ(price, 35);
}

}  // namespace
