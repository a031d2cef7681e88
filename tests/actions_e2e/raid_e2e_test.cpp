// A raid of the started client against the local game server: a neighbour's building in a cell both
// streets share, the client's order, its activation and the capture onto the client's own point.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/json/json_write.h"
#include "game/builds_controller.h"
#include "game/raid_order_controller.h"
#include "game/streets_controller.h"
#include "game/web_socket_controller.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/seed_copy.h"
#include "tests/support/seeded_server_fixture.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/street_point.h"
#include "world/team_color_setter.h"

namespace {

namespace fs = std::filesystem;
using Kind = BuildingMarker::ActualType;

// Orders active after a second, one order per street, raids from the first level, a quick rules tick.
fs::path RaidSeed() {
  const fs::path dir = test::CopySeed("raids");
  eng::json::Document rules = test::ReadSeedJson(dir / "rules.json");
  rules["tickMilliseconds"] = 200;
  rules["raidActivationSeconds"] = 1;
  rules["streetSecurityBase"] = 1;
  rules["permissions"]["Raids"] = 1;
  test::WriteSeedJson(dir / "rules.json", rules);
  return dir;
}

class RaidE2E : public test::SeededGameServerTest<RaidSeed> {
 protected:
  void SetUp() override {
    SeededGameServerTest::SetUp();
    // The victim and his street exist before the client starts, so the client loads his street's security.
    auto reply = Server().Control("/_control/players", {{"login", "victim"}, {"password", "pw-v"}, {"street", true}});
    ASSERT_EQ(reply.value("status", ""), "ok") << reply.dump();
    _victim = reply["data"]["profile"].value("_id", std::string());
    test::PrepareDevice("raid-device-");
    // Frames at the wall clock's pace throughout: the markers judge the orders by the client's estimate of the
    // server's seconds, which must not run ahead of the server.
    test::StartUpScene().Load();
    ASSERT_TRUE(RunRealTime([] { return NetworkController::IsAlreadyInit(); }, std::chrono::seconds(30)));
    ASSERT_TRUE(StreetsController::GetPlayerStreet("", _street));
    WebSocketController* socket = WebSocketController::Instance;
    ASSERT_TRUE(socket && RunRealTime([socket] { return socket->IsConnected(); }));
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);
  }
  void TearDown() override {
    BuildsController::GameStarted();
    SeededGameServerTest::TearDown();
    test::ForgetDevice();
  }
  // The first active point of the owner that lies in a cell of both streets and holds no building.
  static BuildPoint* SharedFreePoint(const std::string& owner) {
    for (BuildPoint* point : BuildPoint::AllActiveBuildPoints)
      if (point->GetOwnerId() == owner && point->IsBuildPointRaidable() && point->GetBuildInstanceItemId(false).empty())
        return point;
    for (const auto& handle : BuildPoint::BuildPointsByOwnerId[owner])
      if (handle && handle->gameObject()->activeInHierarchy() && handle->IsBuildPointRaidable() &&
          handle->GetBuildInstanceItemId(false).empty())
        return handle.get();
    return nullptr;
  }
  static bool Succeeds(const std::function<void(Callback, Callback)>& call) {
    bool done = false, failed = false;
    call([&done] { done = true; }, [&failed] { failed = true; });
    EXPECT_TRUE(RunRealTime([&] { return done || failed; }));
    return done;
  }

  eng::TempDataDir _dataDir;
  StreetsController::Street _street;
  std::string _victim;
};

TEST_F(RaidE2E, AnOrderOnANeighboursBuildingBecomesACaptureOntoTheAttackersPoint) {
  const std::string me = LoginController::GetUserId();
  BuildPoint* victimPoint = SharedFreePoint(_victim);
  BuildPoint* myPoint = SharedFreePoint(me);
  ASSERT_NE(victimPoint, nullptr) << "the victim has a point in a cell shared with the client";
  ASSERT_NE(myPoint, nullptr) << "the client has a free point in a shared cell";
  ASSERT_TRUE(victimPoint->IsBuildPointRaidableByClient());

  auto reply = Server().Control("/_control/builds", {{"owner", _victim}, {"typeId", "farm"},
                                                     {"position", {{"x", 1}, {"y", victimPoint->CrutchYCoord()}}}});
  ASSERT_EQ(reply.value("status", ""), "ok") << reply.dump();
  const std::string id = reply["data"].value("_id", std::string());
  ASSERT_TRUE(RunRealTime([&] { return BuildPoint::GetBuildPointByBuildInstanceId(id) == victimPoint; }));
  ASSERT_TRUE(RunRealTime([&] { return victimPoint->GetBuildingMarker()->GetActualType() == Kind::RaidAttack; }));

  ASSERT_TRUE(Succeeds([&](Callback s, Callback f) { RaidOrderController::RaidOrderCreate(id, s, f); }));
  // From here the order's activation is in the server's real seconds.
  ASSERT_TRUE(RunRealTime([&] { return BuildsController::AllBuilds.Find(id)->raids.list.size() == 1; }));
  const RaidOrderController::RaidInfo pending = RaidOrderController::GetRaidInfo(id);
  EXPECT_FALSE(pending.CanAttack);
  EXPECT_FALSE(pending.CanRaid);
  EXPECT_GT(pending.TimeToCanAttack, 0);
  EXPECT_EQ(pending.StreetSecurity, 1);
  // The server pushes the building again once the order is active; the marker offers the capture.
  ASSERT_TRUE(RunRealTime([&] { return victimPoint->GetBuildingMarker()->GetActualType() == Kind::RaidFinal; },
                       std::chrono::seconds(10)));
  EXPECT_TRUE(RaidOrderController::GetRaidInfo(id).CanRaid);

  eng::LogCapture log;
  bool applied = false;
  RaidOrderController::RaidApply(
      id, {_street._id.Text(), 1, myPoint->CrutchYCoord()},
      [&](const RaidOrderController::RaidApplyResponse& response) {
        applied = true;
        BuildsController::UpdateBuild(response.data);
      },
      {});
  ASSERT_TRUE(RunRealTime([&] { return applied; }));
  ASSERT_TRUE(RunRealTime([&] { return BuildPoint::GetBuildPointByBuildInstanceId(id) == myPoint; }));
  const BuildsController::Build* captured = BuildsController::AllBuilds.Find(id);
  EXPECT_EQ(captured->owner.Text(), me);
  EXPECT_EQ(captured->location.streetId.Text(), _street._id.Text());
  EXPECT_TRUE(captured->raids.list.empty());
  EXPECT_TRUE(BuildsController::OnlyMyBuilds.Contains(id));
  EXPECT_TRUE(victimPoint->GetBuildInstanceItemId(false).empty()) << "gone from the victim's point";
  EXPECT_NE(myPoint->GetBuildedBuild(), nullptr);
  EXPECT_TRUE(log.Contains("you Catch build"));
  // It shows the victim's colour for a moment, then the attacker's street colour.
  TeamColorSetter* colours = myPoint->MyTeamColorSetter.get();
  ASSERT_NE(colours, nullptr);
  const int mySlot = StreetPoint::GetStreetPointByOwner(me)->GetId();
  ASSERT_TRUE(RunRealTime([&] { return colours->GetOwnerId() == me && !colours->HasTemporaryOwner() && colours->GetStreetId() == mySlot; },
                       std::chrono::seconds(10)));
  // The server refuses a second capture of a building that is the client's now.
  EXPECT_FALSE(Succeeds([&](Callback s, Callback f) {
    RaidOrderController::RaidApply(id, {_street._id.Text(), 1, myPoint->CrutchYCoord()}, [s](const auto&) { s(); }, f);
  }));
}

}  // namespace
