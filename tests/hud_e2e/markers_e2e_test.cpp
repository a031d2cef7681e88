// Markers over the player's buildings against the local game server: a finished building waiting to be
// started shows its activation marker, a tap starts it and the pushed record takes the marker away; a full
// warehouse sells through its marker; a locked bank's marker opens the notice of the level it opens at.
#include <gtest/gtest.h>

#include <random>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/services/push_manager.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_controller.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "hud/screen_space_marker.h"
#include "screens/bank_dialog.h"
#include "screens/feature_window_links.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/feature_windows.h"

namespace {
using eng::ui::UiDriver;
using Kind = BuildingMarker::ActualType;

// Follows a marker from a building's record to the result of a tap. SetUp brings up the whole
// client with its realtime channel first, so a building that Place then makes on the server
// reaches the client as a push and gets a build point. Place also aims the camera, because a
// marker has to be on screen to be tapped. The tests look markers up by key, click their buttons
// and wait for the server's answer to show in the records, the balance or a dialog. The id of the
// last placed building is shared through _id.
class MarkersE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    // The same size as the camera's pixelSize below, so screen and camera agree on where a marker
    // lies.
    eng::ui::Screen::SetSize(1080, 1920);
    // A random id gives each run its own device, and so a new player with no buildings or levels
    // from earlier runs.
    eng::Settings::Set("device.id", "markers-device-" + std::to_string(std::random_device()()));
    test::PrepareClient();
    PushManager::StartStandIn();
    eng::PlayerPrefs::SetInt("PPAccess", 1);
    test::SceneBuilder()
        .Camera({.pixelSize = {{1080, 1920}}})
        .Network({.startUp = true, .realtime = true})
        .City()
        .Load();
    // Both instances are tested before IsConnected is called, as neither need exist during the
    // first frames.
    ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                      WebSocketController::Instance->IsConnected(); },
                         std::chrono::seconds(30)));
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);  // the subscriptions are in place
  }
  void TearDown() override {
    // These statics outlive the fixture, so what SetUp and the test put in them is cleared by
    // hand.
    PushManager::IsReady = false;
    PushManager::Token.reset();
    BuildsController::GameStarted();
    BuildPoint::ClearRegistries();
    ScreenSpaceMarker::ResetForTests();
    GameServerTest::TearDown();
    eng::Settings::Unset("device.id");
    NetworkController::InitProcess = nullptr;
  }

  // A farm of the player made on the server and pushed; its point, with the camera looking down at it.
  BuildPoint* PlaceFarm(bool started, int producedCount) {
    return Place({{"owner", LoginController::GetUserId()}, {"typeId", "farm"}, {"position", {{"x", 1}, {"y", 2}}},
                  {"started", started}, {"producedCount", producedCount}});
  }
  // Returns null when the building never arrives, so callers assert on the result before using it.
  BuildPoint* Place(const eng::json::Document& body) {
    auto reply = Server().Control("/_control/builds", body);
    EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
    _id = reply["data"].value("_id", std::string());
    // An ASSERT macro cannot be used in a function that returns a value, so the failure is
    // recorded here and the null check below ends the method.
    EXPECT_TRUE(RunUntil([this] { return BuildPoint::GetBuildPointByBuildInstanceId(_id) != nullptr; }));
    BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(_id);
    if (!point) return nullptr;
    eng::Transform* camera = eng::Camera::allCameras().front()->transform();
    // As far up as back, 110 each, so the camera looks down at 45 degrees. LookAt has to come
    // second, since the direction depends on where the camera stands.
    camera->SetPosition(point->transform()->position() + eng::Vector3{0, 110, -110});
    camera->LookAt(point->transform()->position());
    return point;
  }
  // Turns the marker under a key into its object's name, or "none" if there is none, so one
  // comparison can test both the kind and the absence of a marker.
  static std::string Shown(const std::string& key) {
    ScreenSpaceMarker* marker = ScreenSpaceMarker::GetKeyedMarker(key);
    return marker ? marker->gameObject()->name() : "none";
  }

  eng::TempDataDir _dataDir;
  std::string _id;
};

TEST_F(MarkersE2E, ActivationMarkerStartsTheBuildingAndGoesWithThePushedRecord) {
  BuildPoint* point = PlaceFarm(false, 0);
  ASSERT_NE(point, nullptr);
  const std::string key = point->GetBuildingMarker()->GetKey();
  ASSERT_TRUE(RunUntil([&key] { return Shown(key) == "BuildDone"; }));
  // Fetched only after the wait has seen the marker, so the pointer is not null.
  ScreenSpaceMarker* marker = ScreenSpaceMarker::GetKeyedMarker(key);
  // One more frame lets the marker update for the new camera position before its culling is
  // checked.
  eng::Engine::Frame(1.0 / 60);
  ASSERT_FALSE(marker->IsCulled());

  ASSERT_TRUE(UiDriver::Click(marker->_button->gameObject()));
  ASSERT_TRUE(RunUntil([this] {
    // The record is looked up afresh on each pass, since a push may replace it, and the tap counts
    // only once the record says started.
    const BuildsController::Build* record = BuildsController::AllBuilds.Find(_id);
    return record && record->started;
  }));
  // Accepts another marker as well as none, because a started farm may have something else to
  // show.
  ASSERT_TRUE(RunUntil([&key] { return Shown(key) != "BuildDone"; }));
  EXPECT_NE(point->GetBuildingMarker()->GetActualType(), Kind::NeedActivation);
}

TEST_F(MarkersE2E, FullWarehouseSellsThroughItsMarker) {
  BuildPoint* point = PlaceFarm(true, 20);
  ASSERT_NE(point, nullptr);
  // Twenty goods are enough for the farm to count as full, which the rest of the test relies on.
  ASSERT_EQ(point->GetBuildingMarker()->GetActualType(), Kind::FullProducts);
  // This marker is keyed by the building's id, so _id finds it directly.
  ASSERT_TRUE(RunUntil([this] { return Shown(_id) == "PerkMarker"; }));
  const int64_t before = LoginController::GetMoney();
  eng::Engine::Frame(1.0 / 60);

  ASSERT_TRUE(UiDriver::Click(ScreenSpaceMarker::GetKeyedMarker(_id)->_button->gameObject()));
  ASSERT_TRUE(RunUntil([this] {
    const BuildsController::Build* record = BuildsController::AllBuilds.Find(_id);
    // The tap sells the whole stock: the line's count goes from 20 to 0.
    return record && record->perksProduce.positive.front().producedCount == 0;
  }));
  // The balance and the building's record are separate data, so the emptied stock does not prove
  // that the money has arrived.
  EXPECT_TRUE(RunUntil([before] { return LoginController::GetMoney() > before; }));
  EXPECT_NE(point->GetBuildingMarker()->GetActualType(), Kind::FullProducts);
  EXPECT_TRUE(RunUntil([this] { return Shown(_id) == "none"; }));
}

TEST_F(MarkersE2E, ALockedBankMarkerOpensTheNoticeWithItsTitleAndLevel) {
  // Connects the feature windows, which the tap below needs to open its dialog; the last line of
  // the test disconnects them again.
  FeatureWindowLinks::Install();
  // Taken from the permissions and not written as a number, so the test still holds if the bank's
  // level changes.
  const int level = Permissions::GetRequiredLevel(PermissionType::BankDeposit);
  ASSERT_LT(LoginController::LoginResponse.data.level, level) << "a new player has no bank yet";
  ASSERT_NE(Place({{"owner", LoginController::GetUserId()}, {"typeId", "bank"}, {"position", {{"x", 1}, {"y", 2}}}}),
            nullptr);
  // The bank's marker has a fixed key and not the building's id.
  ASSERT_TRUE(RunUntil([] { return Shown("BankMarker") == "LockedBuildingMarker"; }));
  eng::Engine::Frame(1.0 / 60);

  ASSERT_TRUE(UiDriver::Click(ScreenSpaceMarker::GetKeyedMarker("BankMarker")->_button->gameObject()));
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(BankDialog::Instance); }));
  // Sixty frames of a sixtieth of a second make one second of engine time.
  for (int i = 0; i < 60; ++i) eng::Engine::Frame(1.0 / 60);  // past the fade-in
  BankDialog* notice = BankDialog::Instance.get();
  ASSERT_NE(notice, nullptr);
  // An object instantiated from a prefab carries the suffix (Clone), so this name tells which
  // prefab the dialog came from.
  EXPECT_EQ(notice->gameObject()->name(), "LockedActionPopUp(Clone)");
  EXPECT_EQ(UiDriver::ReadText(notice->_label->gameObject()), "The bank is closed to you");
  EXPECT_TRUE(notice->_amountOfLossContainer->activeInHierarchy());
  // In this notice the field shows the required level and not a sum of money.
  EXPECT_EQ(UiDriver::ReadText(notice->_amountOfLossValue->gameObject()), std::to_string(level));
  ASSERT_TRUE(UiDriver::Click(notice->GetOkButton()->gameObject()));
  // The dialog may take some frames to go after the click, so its absence is waited for.
  EXPECT_TRUE(RunUntil([] { return !static_cast<bool>(BankDialog::Instance); }));
  FeatureWindows::Install(nullptr);
}

}  // namespace
