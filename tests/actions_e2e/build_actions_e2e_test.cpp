// Building and perk actions of a started client against the local game server: the replies carry only a
// status, and what changed arrives as pushes.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/net/network_response_queue.h"
#include "core/services/push_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/prefs/player_prefs.h"
#include "game/build_controller.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "game/web_socket_controller.h"
#include "session/start_up_sequence.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/client_start.h"
#include "tests/support/seed_copy.h"
#include "tests/support/seeded_server_fixture.h"
#include "world/build_point.h"
#include "world/city_layout.h"

namespace {

namespace fs = std::filesystem;

// The seed data with a farm built in 2 s, a quick rules tick, a bank no newcomer can pay for and perk
// purchases from the first level.
fs::path QuickSeed() {
  // The edits below go into a copy made for these tests, so the seed data other tests use keeps
  // its values.
  const fs::path dir = test::CopySeed("actions");
  eng::json::Document types = test::ReadSeedJson(dir / "buildTypes.json");
  // The loop variable is a reference, so the changes land in the document that is written back;
  // types not named here stay as they are.
  for (auto& type : types) {
    if (type["_id"] == "farm") type["buildingTime"] = 2;
    if (type["_id"] == "bank") {
      type["price"] = 100000;
      // With the level requirement down to 1, the price is what stands in a newcomer's way, and
      // the refusal test can expect the error about money.
      type["minUserLevel"] = 1;
    }
  }
  test::WriteSeedJson(dir / "buildTypes.json", types);
  eng::json::Document rules = test::ReadSeedJson(dir / "rules.json");
  rules["tickMilliseconds"] = 200;
  rules["permissions"]["BuyProducts"] = 1;
  test::WriteSeedJson(dir / "rules.json", rules);
  return dir;
}

// Performs building and perk actions through the client's controllers and compares the pushed
// records and balance with what each action should cause. SetUp starts a full client and waits for
// the profile, the street and the socket, since pushes reach the client only after that. Tests
// place buildings on the server with Place, run a call with Succeeds, and then poll Stored or the
// balance, because a successful reply does not mean that the changed records have arrived.
class BuildActionsE2E : public test::SeededGameServerTest<QuickSeed> {
 protected:

  void SetUp() override {
    SeededGameServerTest::SetUp();
    test::PrepareDevice("actions-device-");
    test::StartUpScene().Load();
    // The whole start-up sequence runs within this wait, so it gets a longer limit than the single
    // steps.
    ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, std::chrono::seconds(30)));
    // Fills _street, whose id the construction calls need.
    ASSERT_TRUE(StreetsController::GetPlayerStreet("", _street));
    WebSocketController* socket = WebSocketController::Instance;
    // The pointer is tested first, so a missing socket controller fails the assertion before
    // IsConnected is called on it.
    ASSERT_TRUE(socket && RunUntil([socket] { return socket->IsConnected(); }));
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);  // the subscriptions are in place
  }
  void TearDown() override {
    BuildsController::GameStarted();
    SeededGameServerTest::TearDown();
    test::ForgetDevice();
  }

  // A building made on the server and pushed to the client; returns its record once merged.
  BuildsController::Build Place(const std::string& owner, const char* typeId, int y, int producedCount = 0) {
    // x is fixed at 1, so y alone picks the spot; within a test, buildings of one owner need
    // different values.
    eng::json::Document body{{"owner", owner}, {"typeId", typeId}, {"position", {{"x", 1}, {"y", y}}},
                             {"started", false}, {"producedCount", producedCount}};
    auto reply = Server().Control("/_control/builds", body);
    EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
    const std::string id = reply["data"].value("_id", std::string());
    // The control reply already names the id, but the client learns of the building only by push,
    // so the lookup has to wait.
    EXPECT_TRUE(RunUntil([&id] { return BuildsController::AllBuilds.Contains(id); })) << typeId;
    // The caller gets a snapshot with the ids and values of this moment. Later pushes do not
    // change it; current values come from Stored.
    BuildsController::Build build;
    BuildsController::AllBuilds.TryGet(id, build);
    return build;
  }
  std::string Neighbour() {
    // The neighbour joins the client's own region, because the search for offers is made by
    // region.
    auto reply = Server().Control("/_control/players", {{"login", "neighbour"}, {"password", "pw-n"},
                                                        {"regionId", LoginController::LoginResponse.data.regionId},
                                                        {"street", true}});
    EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
    return reply["data"]["profile"].value("_id", std::string());
  }
  static const BuildsController::Build* Stored(const BuildsController::Build& build) {
    // Looks the record up afresh by id at each call, so a polling condition sees the latest push.
    return BuildsController::AllBuilds.Find(build._id.Text());
  }
  // Runs a call to its callback; true when it succeeded.
  static bool Succeeds(const std::function<void(Callback, Callback)>& call) {
    // The callbacks hold references to these locals, so the function waits before it returns. A
    // false result means either a reported failure or a timeout, and the timeout is also recorded
    // as a failed expectation.
    bool done = false, failed = false;
    call([&done] { done = true; }, [&failed] { failed = true; });
    EXPECT_TRUE(RunUntil([&] { return done || failed; }));
    return done;
  }

  eng::TempDataDir _dataDir;
  StreetsController::Street _street;
};

TEST_F(BuildActionsE2E, ABuildingCreatedByTheClientStandsOnItsPointUnderConstructionAndFinishes) {
  const int64_t balance = LoginController::GetMoney();
  ASSERT_TRUE(Succeeds([this](Callback s, Callback f) { BuildController::CreateBuild(_street._id.Text(), "farm", {1, 3, 90}, s, f); }));
  std::string id;
  // The reply does not give the new id, so the building is recognised among the client's own by
  // its y of 3, which nothing else in this test uses.
  ASSERT_TRUE(RunUntil([&id] {
    for (const auto& [buildId, build] : BuildsController::OnlyMyBuilds)
      if (build.position.y == 3) id = buildId;
    return !id.empty();
  }));
  const BuildsController::Build* record = BuildsController::AllBuilds.Find(id);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->IsUnderConstruction());
  EXPECT_EQ(record->position.angle, 90);
  BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(id);
  ASSERT_NE(point, nullptr) << "the building stands on its point";
  EXPECT_EQ(point->TrueYCoord, 3);
  ASSERT_TRUE(RunUntil([balance] { return LoginController::GetMoney() == balance - 300; }));

  // The record is looked up on each pass, and the wait ends only when construction is over and the
  // building has started; with the seed's building time that takes about 2 s.
  ASSERT_TRUE(RunUntil([&id] {
    const BuildsController::Build* now = BuildsController::AllBuilds.Find(id);
    return now && !now->IsUnderConstruction() && now->started;
  }));
  // The same point as before must still hold the building, so finishing neither moves it nor takes
  // it off the street.
  EXPECT_EQ(BuildPoint::GetBuildPointByBuildInstanceId(id), point);
  EXPECT_NE(point->GetBuildedBuild(), nullptr);
}

TEST_F(BuildActionsE2E, TwoPlayersBuildingsLinkANeedToASupplyAndBothRecordsArrive) {
  const std::string neighbour = Neighbour();
  // The farm's stock of 5 gives the neighbour something to offer, and the mill brings the need
  // that it can supply.
  const BuildsController::Build farm = Place(neighbour, "farm", 2, 5);
  const BuildsController::Build mill = Place(LoginController::GetUserId(), "mill", 4);
  const std::string need = mill.perksProduce.negative.at(0)._id.Text();

  std::vector<BuildController::Connection> offers;
  bool answered = false;
  // The offers are copied out before the flag is set, so they are complete when the wait ends. A
  // failed request would leave the flag unset and the wait would time out.
  BuildController::PerkConnectios(
      mill.perksProduce.negative[0].perkId.Text(), LoginController::LoginResponse.data.regionId,
      [&](const BuildController::PerkConnectionsResponse& response) {
        offers = response.data.connections;
        answered = true;
      },
      {}, false);
  ASSERT_TRUE(RunUntil([&answered] { return answered; }));
  // Must hold before offers[0] is read; one offer is expected because one farm was placed.
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].buildId.Text(), farm._id.Text());
  EXPECT_EQ(offers[0].owner.Text(), neighbour);

  int regionLinks = 0;
  // The listener refers to the local counter, so it is removed before the test ends.
  auto listener = BuildController::OnPerkRegionConnectionResponseGetted.Add([&regionLinks] { ++regionLinks; });
  const std::string line = offers[0]._id.Text();
  const std::string supplier = offers[0].buildId.Text();
  ASSERT_TRUE(Succeeds([&](Callback s, Callback f) {
    BuildController::PerkConnection(mill._id.Text(), need, line, supplier, false, s, f);
  }));
  // The two records may arrive in either order, so all four fields are checked in one wait. They
  // point crosswise: the mill's need names the farm and its line, and the farm's line names the
  // mill and its need.
  EXPECT_TRUE(RunUntil([&] {
    const auto* buyer = Stored(mill);
    const auto* seller = Stored(farm);
    return buyer && seller && buyer->perksProduce.negative[0].opponentBuildId.Text() == supplier &&
           buyer->perksProduce.negative[0].opponentPerkId.Text() == line &&
           seller->perksProduce.positive[0].opponentBuildId.Text() == mill._id.Text() &&
           seller->perksProduce.positive[0].opponentPerkId.Text() == need;
  })) << "both records arrive linked";

  // The same ids with true in place of false take the link off again.
  ASSERT_TRUE(Succeeds([&](Callback s, Callback f) {
    BuildController::PerkConnection(mill._id.Text(), need, line, supplier, true, s, f);
  }));
  EXPECT_TRUE(RunUntil([&] {
    return !Stored(mill)->perksProduce.negative[0].opponentPerkId.IsSet() &&
           !Stored(farm)->perksProduce.positive[0].opponentPerkId.IsSet();
  })) << "both records arrive unlinked";
  BuildController::OnPerkRegionConnectionResponseGetted.Remove(listener);
  // One event for linking and one for unlinking.
  EXPECT_EQ(regionLinks, 2);
}

TEST_F(BuildActionsE2E, ASaleLowersTheStockAndRaisesTheBalance) {
  const BuildsController::Build farm = Place(LoginController::GetUserId(), "farm", 2, 5);
  const int64_t balance = LoginController::GetMoney();
  int sold = 0;
  // Adds up the units reported, not the number of events, and is compared right after the call, so
  // the event may not come later than the success callback.
  auto listener = BuildController::OnPerkSell.Add([&sold](int count) { sold += count; });
  const std::string line = farm.perksProduce.positive.at(0)._id.Text();
  ASSERT_TRUE(Succeeds([&](Callback s, Callback f) { BuildController::PerkSell(farm._id.Text(), line, 3, s, f); }));
  BuildController::OnPerkSell.Remove(listener);
  EXPECT_EQ(sold, 3);
  // 5 in stock less 3 sold leaves 2.
  EXPECT_TRUE(RunUntil([&] { return Stored(farm)->perksProduce.positive[0].producedCount == 2; }));
  // Three units at 10 each bring 30.
  EXPECT_TRUE(RunUntil([balance] { return LoginController::GetMoney() == balance + 3 * 10; }));
}

TEST_F(BuildActionsE2E, EachRefusalReachesTheClientAsTheServersError) {
  const std::string neighbour = Neighbour();
  // A stock of 20 covers the purchase of 5 tried below, so the limit it meets is the mill's need
  // and not the supply.
  const BuildsController::Build theirs = Place(neighbour, "farm", 2, 20);
  const BuildsController::Build ours = Place(LoginController::GetUserId(), "farm", 2, 5);
  const BuildsController::Build mill = Place(LoginController::GetUserId(), "mill", 4);
  const std::string theirLine = theirs.perksProduce.positive.at(0)._id.Text();
  const std::string ourLine = ours.perksProduce.positive.at(0)._id.Text();
  const std::string need = mill.perksProduce.negative.at(0)._id.Text();
  struct Refusal {
    const char* name;
    std::function<void(Callback, Callback)> call;
    std::string error;
  };
  // The rows are built after the buildings are placed, since calls and error texts contain ids
  // made by the server. The calls capture the locals by reference and run while these are still in
  // scope.
  const Refusal refusals[] = {
      {"another player's building",
       [&](Callback s, Callback f) { BuildController::DestroyBuild(theirs._id.Text(), s, f); },
       "error: Build " + theirs._id.Text() + " belongs to another user"},
      {"a sale above the stock", [&](Callback s, Callback f) { BuildController::PerkSell(ours._id.Text(), ourLine, 6, s, f); },
       "error: Only 5 in stock"},
      {"a purchase above the need",
       [&](Callback s, Callback f) { BuildController::PerkBuy(mill._id.Text(), need, theirLine, theirs._id.Text(), 5, s, f); },
       "error: More than the build needs"},
      {"money the player does not have",
       [&](Callback s, Callback f) { BuildController::CreateBuild(_street._id.Text(), "bank", {1, 7, 0}, s, f); },
       "error: Not enough money"},
  };
  // Taken before the first refusal, so one comparison at the end covers all the rows.
  const int64_t balance = LoginController::GetMoney();
  for (const Refusal& r : refusals) {
    // A new capture for each row keeps an earlier row's error from satisfying a later check.
    eng::LogCapture log;
    EXPECT_FALSE(Succeeds(r.call)) << r.name;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, r.error)) << r.name;
  }
  // Half a second of frames lets a push caused by a wrongly accepted call arrive before the
  // unchanged values are checked.
  for (int i = 0; i < 30; ++i) eng::Engine::Frame(1.0 / 60);
  EXPECT_EQ(LoginController::GetMoney(), balance);
  EXPECT_EQ(Stored(ours)->perksProduce.positive[0].producedCount, 5);
  EXPECT_EQ(Stored(mill)->perksProduce.negative[0].opponentPerkCountBought, 0);
}

}  // namespace
