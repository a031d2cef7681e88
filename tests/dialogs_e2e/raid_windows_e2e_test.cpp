// The raid windows of two players against the local game server: the attacker from the neighbour screen's
// attack button to the claim, and the victim repelling from the defence marker, with the server's refusals.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "core/account/login_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/util/player_prefs_extra.h"
#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_controller.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "hud/main_neighbour_hud.h"
#include "hud/map_input_links.h"
#include "hud/raid_windows.h"
#include "hud/screen_space_marker.h"
#include "screens/feature_window_links.h"
#include "screens/raid_attacker_congratulation.h"
#include "screens/raid_attacker_main_hud.h"
#include "screens/raid_attacker_unit.h"
#include "screens/raid_victim_main_hud.h"
#include "tests/dialogs_e2e/street_players.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/seed_copy.h"
#include "tests/support/seeded_server_fixture.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/city_hud.h"
#include "world/feature_windows.h"
#include "world/team_color_controller.h"

namespace {

namespace fs = std::filesystem;
using eng::json::Document;
using eng::ui::UiDriver;

// Seconds until a raid order turns active: long enough that a loaded machine still sends its second order while
// the first is pending.
constexpr int kActivationSeconds = 4;

// Raid orders active after kActivationSeconds, raids from the first level, one order for a claim, repels of the
// last order five seconds apart.
fs::path RaidSeed() {
  const fs::path dir = test::CopySeed("raids");
  Document rules = test::ReadSeedJson(dir / "rules.json");
  rules["tickMilliseconds"] = 200;
  rules["raidActivationSeconds"] = kActivationSeconds;
  rules["raidCancelCooldownSeconds"] = 5;
  rules["streetSecurityBase"] = 1;
  rules["permissions"]["Raids"] = 1;
  test::WriteSeedJson(dir / "rules.json", rules);
  return dir;
}

// The player's street slot; a kiosk on point 1 of slot n shares its cell with point 12 of slot n + 1.
constexpr int kMySlot = 3;

using Player = test::StreetPlayer;

class RaidWindowsE2E : public test::SeededGameServerTest<RaidSeed> {
 protected:
  void SetUp() override {
    SeededGameServerTest::SetUp();
    FeatureWindowLinks::Install();  // as the app does
    MapInputLinks::Install();
    test::PrepareDevice("raids-device-");
    const std::string device = eng::Settings::Get("device.id", "");
    _me = MakePlayer(device + "1990", device + "1990_MockSigilKey", "Corp", kMySlot);
  }
  void TearDown() override {
    BuildPoint::ClearRegistries();
    ScreenSpaceMarker::ResetForTests();
    RaidWindows::Install(nullptr);
    FeatureWindows::Install(nullptr);
    SeededGameServerTest::TearDown();
    test::ForgetDevice();
  }

  // A player of the client's raid level with his street at slot x and a finished kiosk on its first point.
  Player MakePlayer(const std::string& login, const std::string& password, const std::string& name, int x) {
    return test::MakeStreetPlayer(Server(), login, password, name, x, 6);
  }
  // Frames at the wall clock's pace throughout, so that the client's estimate of the server's seconds, which
  // the countdowns and the raid markers judge by, does not run ahead of the server.
  static void StartUp() {
    test::StartUpScene().Camera({.pixelSize = {{1080, 1920}}}).OwnerLabels().Load();
    ASSERT_TRUE(RunRealTime([] { return MainMainHUD::Instance && TeamColorController::IsAllInitilized() &&
                                      WebSocketController::Instance && WebSocketController::Instance->IsConnected(); },
                         std::chrono::seconds(30)));
    PlayerPrefsExtra::SetObject<bool>(RaidAttackerMainHUD::_prefsWasOpenInfo, true);
  }
  // The kiosk on the owner's first point, once its record is in.
  static std::string Kiosk(const std::string& owner) {
    BuildPoint* point = BuildPoint::GetBuildPointByOwnerAndPos(owner, 1, 1);
    EXPECT_TRUE(point && RunRealTime([point] { return !point->GetBuildInstanceItemId(false).empty(); }));
    return point ? point->GetBuildInstanceItemId(false) : std::string();
  }
  static void Wait(int ms) { RunRealTime([] { return false; }, std::chrono::milliseconds(ms)); }
  // The neighbour screen of another player's building as a long press opens it; then its attack button.
  static RaidAttackerMainHUD* AttackFromNeighbourScreen(const std::string& build) {
    BuildPoint::SelectedBuildedBuild = BuildPoint::GetBuildPointByBuildInstanceId(build);
    MainLayerController::ShowWindow(MainNeighbourHUD::kWindowName,
                                    [build](AbstractWindow* window) { CityHud::Current().InitNeighbourBuilding(window, build); });
    EXPECT_TRUE(RunRealTime([] { return static_cast<bool>(MainNeighbourHUD::Instance); }));
    Wait(600);  // past the fade-in
    MainNeighbourHUD* screen = MainNeighbourHUD::Instance.get();
    if (!screen || !screen->_attackButton->gameObject()->activeInHierarchy()) return nullptr;
    EXPECT_TRUE(UiDriver::Click(screen->_attackButton->gameObject()));
    EXPECT_TRUE(RunRealTime([] { return static_cast<bool>(RaidAttackerMainHUD::Instance); }));
    Wait(600);
    return RaidAttackerMainHUD::Instance.get();
  }
  Document Raid(const Player& by, const std::string& build, const std::string& action, Document body = Document::object()) {
    body["token"] = by.token;
    return Server().Control("/raidorders/" + build + "/" + action, body);
  }

  eng::TempDataDir _dataDir;
  Player _me;
};

TEST_F(RaidWindowsE2E, TheAttackerOrdersFromTheNeighbourScreenAndClaimsTheBuildingOntoHisPoint) {
  const Player victim = MakePlayer("victim", "pw-victim", "<b>Eve</b>", kMySlot - 1);
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  const std::string build = Kiosk(victim.id);
  ASSERT_FALSE(build.empty());

  RaidAttackerMainHUD* window = AttackFromNeighbourScreen(build);
  ASSERT_NE(window, nullptr) << "the neighbour screen offers the attack";
  ASSERT_TRUE(RunRealTime([window] { return window->_attackText->text() == "Attack" && window->_attackButton->interactable(); }));
  ASSERT_TRUE(UiDriver::Click(window->_attackButton->gameObject()));
  ASSERT_TRUE(RunRealTime([] { return !RaidAttackerMainHUD::Instance && MainMainHUD::Instance; }));
  // The server judges a second order while the first is pending, and a claim before it is active.
  EXPECT_EQ(Raid(_me, build, "create").value("status", ""), "error");
  EXPECT_EQ(Raid(_me, build, "apply", {{"streetId", _me.streetId}, {"position", {{"x", 1}, {"y", 12}, {"angle", 0}}}}).value("status", ""),
            "error");

  // Back on the raid window, the countdown runs out, the order is active and the claim pops up.
  window = AttackFromNeighbourScreen(build);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunRealTime([] { return static_cast<bool>(RaidAttackerCongratulation::Instance); }, std::chrono::seconds(10)));
  EXPECT_EQ(window->_attackText->text(), "Raid");
  ASSERT_EQ(window->Rows().size(), 1u);
  EXPECT_EQ(window->Rows().front()->_ordersCount->text(), "1/1");
  RaidAttackerCongratulation* claim = RaidAttackerCongratulation::Instance.get();
  ASSERT_TRUE(RunRealTime([claim] { return claim->_attackButton->interactable(); }));
  EXPECT_EQ(claim->_infoText->plainText(), "You were active enough to get <b>Eve</b> business!");
  Wait(600);
  ASSERT_TRUE(UiDriver::Click(claim->_attackButton->gameObject()));

  ASSERT_TRUE(RunRealTime([&] {
    const BuildsController::Build* record = BuildsController::AllBuilds.Find(build);
    return record && record->owner.Text() == _me.id;
  }, std::chrono::seconds(10)));
  BuildPoint* mine = BuildPoint::GetBuildPointByOwnerAndPos(_me.id, 1, 12);
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(RunRealTime([mine, &build] { return mine->GetBuildInstanceItemId(false) == build; }));
  EXPECT_TRUE(RunRealTime([] { return !RaidAttackerCongratulation::Instance && MainMainHUD::Instance; }));
}

TEST_F(RaidWindowsE2E, TheVictimOpensHisRaidWindowFromTheMarkerAndRepelsTheLastOrderAfterTheWait) {
  const Player raider = MakePlayer("raider", "pw-raider", "Raider", kMySlot + 1);
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  const std::string build = Kiosk(_me.id);
  ASSERT_FALSE(build.empty());
  ASSERT_EQ(Raid(raider, build, "create").value("status", ""), "ok");
  Wait(kActivationSeconds * 1000 + 300);
  ASSERT_EQ(Raid(raider, build, "create").value("status", ""), "ok");
  EXPECT_EQ(Raid(raider, build, "cancel", {{"all", false}}).value("status", ""), "error") << "only the owner repels";

  BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(build);
  ASSERT_NE(point, nullptr);
  eng::Transform* camera = eng::Camera::allCameras().front()->transform();
  camera->SetPosition(point->transform()->position() + eng::Vector3{0, 110, -110});
  camera->LookAt(point->transform()->position());
  const std::string key = point->GetBuildingMarker()->GetKey();
  ASSERT_TRUE(RunRealTime([&key] {
    ScreenSpaceMarker* marker = ScreenSpaceMarker::GetKeyedMarker(key);
    return marker && marker->gameObject()->name() == "RaidAttack";
  }, std::chrono::seconds(10)));
  Wait(300);
  ASSERT_TRUE(UiDriver::Click(ScreenSpaceMarker::GetKeyedMarker(key)->_button->gameObject()));
  ASSERT_TRUE(RunRealTime([] { return static_cast<bool>(RaidVictimMainHUD::Instance); }));
  RaidVictimMainHUD* window = RaidVictimMainHUD::Instance.get();
  ASSERT_TRUE(RunRealTime([window] { return window->Rows().size() == 1 && window->Rows().front()->CoinCount() == 2; }));
  EXPECT_EQ(window->EmptyPlaces(), 2u);

  // The first repel needs no wait; the second waits for the server's cooldown.
  ASSERT_TRUE(RunRealTime([window] { return window->_clearLastRaids->interactable(); }));
  Wait(600);
  ASSERT_TRUE(UiDriver::Click(window->_clearLastRaids->gameObject()));
  // The coin breaks, and the window fills again from the pushed record: the wait runs on the button.
  ASSERT_TRUE(RunRealTime([window, &build] {
    const BuildsController::Build* record = BuildsController::AllBuilds.Find(build);
    return record && record->raids.list.size() == 1 && window->Rows().size() == 1 &&
           window->_clearLastRaidsText->text().rfind("00:00:0", 0) == 0;
  }, std::chrono::seconds(10))) << window->_clearLastRaidsText->text();
  EXPECT_EQ(window->Rows().front()->CoinCount(), 1u);
  EXPECT_FALSE(window->_clearLastRaids->interactable());
  ASSERT_TRUE(RunRealTime([window] { return window->_clearLastRaids->interactable(); }, std::chrono::seconds(10)))
      << window->_clearLastRaidsText->text();
  EXPECT_EQ(window->_clearLastRaidsText->text(), "Repel the last orders");
  ASSERT_TRUE(UiDriver::Click(window->_clearLastRaids->gameObject()));
  ASSERT_TRUE(RunRealTime([window, &build] {
    const BuildsController::Build* record = BuildsController::AllBuilds.Find(build);
    return record && record->raids.list.empty() && window->Rows().empty() && window->EmptyPlaces() == 3;
  }, std::chrono::seconds(10)));
  EXPECT_TRUE(window->_noAttacksText->activeSelf());
}

}  // namespace
