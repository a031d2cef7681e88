// Two players against the local game server: the street a second player makes while the first client runs,
// with its building, reaches that client from the realtime channel or at the latest from the focus resync;
// and a client starting as the second player of the region first shows his own street.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_filter.h"
#include "game/web_socket_controller.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"
#include "world/build_point.h"
#include "world/cam_mover.h"
#include "world/outline_builder.h"
#include "world/street_player_name.h"
#include "world/street_point.h"
#include "world/team_color_controller.h"

namespace {

using namespace std::chrono_literals;
using eng::json::Document;

class NeighbourStreetE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    test::PrepareDevice("neighbour-device-");
  }
  void TearDown() override {
    BuildPoint::ClearRegistries();
    GameServerTest::TearDown();
    test::ForgetDevice();
  }

  // The device's own account with its street at slot x.
  void MakeDevicePlayer(int x) {
    const std::string login = eng::Settings::Get("device.id", "") + "1990";
    Server().Control("/_control/players", {{"login", login}, {"password", login + "_MockSigilKey"}, {"street", {{"x", x}}}});
  }
  static test::SceneBuilder Scene() {
    return test::StartUpScene({.focusResync = true})
        .Camera({.position = eng::Vector3{60, 95, -70}, .fieldOfView = 50, .pixelSize = {{540, 960}}})
        .CityView()
        .OwnerLabels();
  }
  static void StartUp() {
    Scene().Load();
    ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, 30s));
    ASSERT_TRUE(RunUntil([] { return WebSocketController::Instance && WebSocketController::Instance->IsConnected() &&
                                     TeamColorController::IsAllInitilized(); },
                         30s));
  }

  // The second client: signs up, makes his street at slot x and orders a farm on its second plot, all over
  // the game API. Returns his user id.
  std::string SecondPlayerBuilds(int x) {
    Document signup = Server().Control("/user/signup", {{"login", "second"}, {"password", "pw-second"}, {"name", "Second Corp"}});
    const Document& me = signup["data"];
    const std::string token = me.value("token", ""), region = me.value("regionId", "");
    Document street = Server().Control("/street/create", {{"token", token}, {"regionId", region}, {"name", me.value("_id", "")},
                                                          {"description", "d"}, {"matrix", {{"x", 1}, {"y", 1000}}},
                                                          {"position", {{"x", x}, {"y", 1}}}});
    EXPECT_EQ(street.value("status", ""), "ok") << street.dump();
    Document build = Server().Control("/build/create", {{"token", token}, {"streetId", street["data"].value("_id", "")},
                                                        {"typeId", "farm"}, {"position", {{"x", 1}, {"y", 2}, {"angle", 0}}},
                                                        {"withStart", true}});
    EXPECT_EQ(build.value("status", ""), "ok") << build.dump();
    return me.value("_id", "");
  }

  // The second player's slot shows his street: bound, with an open segment, a label naming him, a band in the
  // slot's colour, and the farm on his second plot.
  static bool StreetShown(const std::string& owner, int x) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(x);
    if (!slot || slot->GetOwnerId() != owner || slot->GetOpenedSegmentsCount() < 1) return false;
    BuildPoint* plot = BuildPoint::GetBuildPointByOwnerAndPos(owner, 1, 2);
    if (!plot || !plot->GetBuildedBuild()) return false;
    auto* label = slot->gameObject()->GetComponentInChildren<StreetPlayerName>(true);
    if (!label || label->symbolsCount() != static_cast<int>(std::string("Second Corp").size())) return false;
    auto band = TeamColorController::_streetPointsNBuilders.find(x);
    if (band == TeamColorController::_streetPointsNBuilders.end() || !band->second.outlineBuilder) return false;
    eng::MeshPtr mesh = band->second.outlineBuilder->meshFilter()->sharedMesh();
    return mesh && mesh->vertexCount() > 0;
  }

  eng::TempDataDir _dataDir;
};

TEST_F(NeighbourStreetE2E, ASecondPlayersNewStreetAndItsBuildingAppearInTheRunningClient) {
  MakeDevicePlayer(1);
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(StreetPoint::GetStreetPointById(2)->GetOwnerId().empty());
  const std::string second = SecondPlayerBuilds(2);
  EXPECT_TRUE(RunUntil([&] { return StreetShown(second, 2); }, 15s)) << "pushed, without a restart";
}

TEST_F(NeighbourStreetE2E, AStreetMadeWhileThePushesWereLostArrivesWithTheFocusResync) {
  MakeDevicePlayer(1);
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  eng::World::SendApplicationFocus(false);
  WebSocketController::Instance->SocketClient().FullDisconnect();
  const std::string second = SecondPlayerBuilds(2);
  Frames(30);
  ASSERT_FALSE(StreetShown(second, 2)) << "nothing was pushed to the disconnected client";
  eng::World::SendApplicationFocus(true);
  EXPECT_TRUE(RunUntil([&] { return StreetShown(second, 2); }, 15s));
}

TEST_F(NeighbourStreetE2E, TheSecondPlayersFirstViewAtEveryStartIsHisOwnStreet) {
  Server().Control("/_control/players", {{"login", "first"}, {"password", "pw-first"}, {"street", {{"x", 1}}}});
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "the first start, a new account" : "the next start");
    if (start == 0) {
      Scene().Load();
    } else {
      eng::PlayerPrefs::Shutdown();
      eng::Engine::ReloadScene();
      Frames(1);
    }
    ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, 30s));
    StreetPoint* own = StreetPoint::GetStreetPointByOwner(LoginController::GetUserId());
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->GetId(), 2) << "slot 1 is the first player's";
    Frames(1);
    // In the first frame the camera looks at the player's street: its first segment's road and plot are in view.
    eng::Camera* camera = CamMover::DrivenCamera();
    ASSERT_NE(camera, nullptr);
    SegmentPoint* segment = own->GetSegmentPoints().front();
    for (const eng::Transform* part : {segment->transform(), segment->GetBuildPoints().front()->transform()}) {
      const eng::Vector3 seen = camera->WorldToScreenPoint(part->position());
      EXPECT_GT(seen.z, 0);
      EXPECT_NEAR(seen.x / static_cast<float>(camera->pixelWidth()), 0.5f, 0.45f);
      EXPECT_NEAR(seen.y / static_cast<float>(camera->pixelHeight()), 0.5f, 0.45f);
    }
    StreetPoint* first = StreetPoint::GetStreetPointById(1);
    const eng::Vector3 pivot = CamMover::Instance->GetOrigin()->position();
    EXPECT_LT(eng::Vector3::Distance(pivot, own->GetSegmentPoints().front()->transform()->position()),
              eng::Vector3::Distance(pivot, first->GetSegmentPoints().front()->transform()->position()));
  }
}

}  // namespace
