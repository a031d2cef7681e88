// The city after a real start-up against the local game server, with the realtime channel: rent points and
// their pushed prices and orders, and the removal of the player's conflicting building.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/account/network_controller.h"
#include "core/services/push_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene3d/text_mesh.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/house_cell.h"
#include "world/street_point.h"

namespace {

using Kind = BuildingMarker::ActualType;
using eng::json::Document;

class CityAfterStartUpE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    _device = "city-device-" + std::to_string(std::random_device()());
    eng::Settings::Set("device.id", _device);
    test::PrepareClient();
    PushManager::StartStandIn();
    eng::PlayerPrefs::SetInt("PPAccess", 1);
    HouseCell::ClearRegistry();
  }
  void TearDown() override {
    PushManager::IsReady = false;
    PushManager::Token.reset();
    GameServerTest::TearDown();
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    eng::Settings::Unset("device.id");
    NetworkController::InitProcess = nullptr;
  }

  // The device's account made beforehand at level 3 with its street at slot x; its user id.
  std::string MakeDevicePlayer(int x) {
    const std::string login = _device + "1990";
    Document reply = Server().Control("/_control/players", {{"login", login}, {"password", login + "_MockSigilKey"},
                                                            {"level", 3}, {"balance", 100000}, {"street", {{"x", x}}}});
    return reply["data"]["profile"]["_id"].get<std::string>();
  }
  struct Player {
    std::string id;
    std::string token;
  };
  // Another player with his street at slot x.
  Player MakeNeighbour(const std::string& login, int x) {
    Document reply = Server().Control("/_control/players", {{"login", login}, {"password", "pw-" + login}, {"level", 5},
                                                            {"balance", 100000}, {"street", {{"x", x}}}});
    const Document& profile = reply["data"]["profile"];
    return {profile["_id"].get<std::string>(), profile["token"].get<std::string>()};
  }
  // `sharedCell` stores a building in a cell another street's building holds, which the server's own
  // routes refuse: the state a conflict starts from.
  Document Build(const std::string& owner, int y, bool built = true, bool sharedCell = false) {
    return Server().Control("/_control/builds", {{"owner", owner}, {"typeId", "kiosk"}, {"built", built},
                                                 {"sharedCell", sharedCell},
                                                 {"position", {{"x", 1}, {"y", y}, {"angle", 0}}}});
  }
  static void StartUp() {
    test::SceneBuilder().Network({.startUp = true, .realtime = true}).City().Load();
    ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, std::chrono::seconds(30)));
  }
  static BuildingMarker* RentMarker(const BuildPoint* point) {
    return point && point->GetRentObject() ? point->GetRentObject()->GetComponentInChildren<BuildingMarker>(true) : nullptr;
  }
  static std::string Label(const BuildPoint* point) {
    return point && point->GetRentObject() ? point->GetRentObject()->GetComponentInChildren<eng::TextMesh>(true)->text() : "";
  }

  std::string _device;
  eng::TempDataDir _dataDir;
};

TEST_F(CityAfterStartUpE2E, ARentPointOfThePlayersStreetShowsItsPriceAndOrdersAsTheServerPushesThem) {
  const std::string me = MakeDevicePlayer(1);
  const Player neighbour = MakeNeighbour("renter", 2);
  // Ten buildings fill the street up to its last segment, whose plots are the rent points.
  for (int y : {12, 1, 2, 3, 4, 5, 6, 7, 8, 9}) Build(me, y);
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  // Every record is held once, in the maps; the replies keep only their totals.
  EXPECT_EQ(BuildsController::AllBuilds.Size(), 10u);
  EXPECT_EQ(BuildsController::OnlyMyBuilds.Size(), 10u);
  EXPECT_EQ(BuildsController::BuildsResponse.data.total, 10);
  EXPECT_TRUE(BuildsController::BuildsResponse.data.builds.empty());
  EXPECT_TRUE(BuildsController::OnlyMyBuildsResponse.data.builds.empty());
  BuildPoint* point = BuildPoint::GetBuildPointByOwnerAndPos(me, 1, 10);
  ASSERT_NE(point, nullptr);
  ASSERT_TRUE(RunUntil([&] { return point->isActiveAndEnabled() && RentMarker(point) &&
                                    RentMarker(point)->GetActualType() == Kind::NoRentalPriceMarker; }));
  EXPECT_TRUE(point->IsRent());
  EXPECT_EQ(Label(point), "For rent");

  // The owner's price goes to the server, which pushes it back on the region channel.
  bool set = false;
  StreetsController::SetRentPrice(150, point->StreetId, 1, 10, [&] { set = true; }, {});
  ASSERT_TRUE(RunUntil([&] { return set && Label(point) == "For rent\n150 <sprite=4>"; }));
  ASSERT_TRUE(RunUntil([&] { return RentMarker(point)->GetActualType() == Kind::None; }));

  // The neighbour asks to build there: the order reaches the owner's event channel.
  Document asked = Server().Control("/build/create", {{"token", neighbour.token}, {"streetId", point->StreetId}, {"typeId", "89e1817e-fe23-431d-b8e0-eaa6ff4665c1"},
                                                      {"position", {{"x", 1}, {"y", 10}, {"angle", 0}}}, {"withStart", true}});
  ASSERT_EQ(asked["status"], "ok") << asked.dump();
  ASSERT_TRUE(RunUntil([&] { return RentMarker(point)->GetActualType() == Kind::RentRequestMarker; }));

  // The owner accepts: the renter's building takes the point and the indicator.
  std::string orderId;
  StreetsController::RentalOrdersList(me, 1, 10, [&](const StreetsController::RentalOrderList& list) {
    if (!list.data.orders.empty()) orderId = list.data.orders[0]._id.Text();
  }, {});
  ASSERT_TRUE(RunUntil([&] { return !orderId.empty(); }));
  StreetsController::RentalApply(orderId, {}, {});
  ASSERT_TRUE(RunUntil([&] { return point->GetBuildedBuild() != nullptr; }));
  EXPECT_EQ(point->GetBuildOwnerId(), neighbour.id);
  EXPECT_EQ(point->GetRentObject(), nullptr);
}

TEST_F(CityAfterStartUpE2E, ThePlayersBuildingInAConflictIsRemovedOnTheServer) {
  const std::string me = MakeDevicePlayer(2);
  const std::string other = MakeNeighbour("next-door", 3).id;
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  // Plots of the player's street and of the neighbour's that share cells of the grid.
  std::vector<std::pair<BuildPoint*, BuildPoint*>> shared;
  for (const auto& p : BuildPoint::BuildPointsByOwnerId[me])
    for (const auto& q : BuildPoint::BuildPointsByOwnerId[other])
      if (p && q && !p->IsRent() && !q->IsRent() && p->_cellKey() == q->_cellKey()) shared.emplace_back(p.get(), q.get());
  ASSERT_GE(shared.size(), 2u) << "neighbouring streets share cells";

  struct Case {
    const char* label;
    bool built;
    const char* call;
  };
  const Case cases[] = {{"a finished building is demolished", true, "/destroy"},
                        {"a building under construction is stopped", false, "/cancel"}};
  for (size_t i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    auto [mine, theirs] = shared[i];
    Build(other, theirs->CrutchYCoord());
    ASSERT_TRUE(RunUntil([&] { return theirs->GetBuildedBuild() != nullptr; })) << c.label;
    const std::string id = Build(me, mine->CrutchYCoord(), c.built, true)["data"]["_id"].get<std::string>();
    ASSERT_TRUE(RunUntil([&] {
      const auto paths = Server().RequestPaths();
      return std::find(paths.begin(), paths.end(), "/build/" + id + c.call) != paths.end() &&
             !BuildsController::AllBuilds.Find(id) && mine->_emptyBuild->activeSelf();
    })) << c.label;
    EXPECT_NE(theirs->GetBuildedBuild(), nullptr) << c.label;
    EXPECT_EQ(HouseCell::GetInPos(theirs->transform()->position())->MyBuildPoint, theirs) << c.label;
  }
}

}  // namespace
