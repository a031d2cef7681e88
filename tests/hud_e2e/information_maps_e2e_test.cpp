// The information map against the local game server: the main HUD's maps button opens it, the ground turns
// grey with the player's building coloured by its tenants and counted, the finances mode dims it, the alliances
// mode keeps the player's colours, and closing it puts the city and the main HUD back.
#include <gtest/gtest.h>

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_controller.h"
#include "hud/informations_maps_hud.h"
#include "hud/main_main_hud.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"
#include "world/build_point.h"
#include "world/complex_colorized.h"
#include "world/mask_colors.h"
#include "world/terrain_colorizer.h"

namespace {
using eng::ui::UiDriver;
using Marker = InformationsMapsHUD::Marker;

class InformationMapsE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    eng::ui::Screen::SetSize(1080, 1920);
    test::PrepareDevice("maps-device-");
    test::StartUpScene().Load();
    ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance != nullptr; }, std::chrono::seconds(30)));
  }
  void TearDown() override {
    BuildsController::GameStarted();
    BuildPoint::ClearRegistries();
    GameServerTest::TearDown();
    test::ForgetDevice();
  }
  static void Settle() {
    for (int i = 0; i < 30; ++i) eng::Engine::Frame(1.0 / 60);
  }
  static bool GroundWhite() {
    auto* ground = eng::GameObject::Find("Ground")->GetComponent<TerrainColorizer>();
    return ground->_whiteTerrainGO->activeSelf();
  }

  eng::TempDataDir _dataDir;
};

TEST_F(InformationMapsE2E, TheMapRecoloursTheCityAndClosingPutsItBack) {
  eng::json::Document body{{"owner", LoginController::GetUserId()}, {"typeId", "farm"}, {"position", {{"x", 1}, {"y", 2}}}};
  auto reply = Server().Control("/_control/builds", body);
  ASSERT_EQ(reply.value("status", ""), "ok") << reply.dump();
  const std::string id = reply["data"].value("_id", std::string());
  ASSERT_TRUE(RunUntil([id] { return BuildPoint::GetBuildPointByBuildInstanceId(id) != nullptr; }));
  Settle();
  BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(id);
  auto* ready = point->GetBuildedBuild()->transform()->Find("Ready")->gameObject()->GetComponent<eng::MeshRenderer>();
  const eng::MaterialPtr normal = ready->sharedMaterial();
  ASSERT_NE(point->GetBuildedBuild()->GetComponent<ComplexColorized>(), nullptr);

  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetInfoCardsButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return InformationsMapsHUD::Instance != nullptr; }));
  Settle();
  InformationsMapsHUD* window = InformationsMapsHUD::Instance.get();
  EXPECT_FALSE(MainMainHUD::Instance);
  EXPECT_TRUE(GroundWhite());
  // The tenants mode colours the player's building by its fill, with its tenant count over it.
  const BuildsController::Build record = *BuildsController::AllBuilds.Find(id);
  ASSERT_NE(ready->sharedMaterial(), normal);
  EXPECT_EQ(ready->sharedMaterial()->GetColor("_Color"), MaskColors::GetDwellersColor(record));
  ASSERT_EQ(Marker::Markers.size(), 1u);
  EXPECT_EQ(Marker::Markers.front()->GetBuildPoint(), point);
  EXPECT_NE(Marker::Markers.front()->GetText()->text().find(std::to_string(record.dwellers.totalActive)), std::string::npos);

  // The finances mode dims the building until the region's balances colour it.
  ASSERT_TRUE(UiDriver::Click(window->_moneyBalanceTriggerButton->gameObject()));
  Settle();
  EXPECT_NE(ready->sharedMaterial(), normal);
  EXPECT_TRUE(Marker::Markers.empty());

  // The alliances mode shows the player's street in its colours and the others' white.
  ASSERT_TRUE(UiDriver::Click(window->_perkPairingTriggerButton->gameObject()));
  Settle();
  EXPECT_EQ(ready->sharedMaterial(), normal);
  EXPECT_EQ(normal->GetFloat("_whiteCoef"), 0);
  EXPECT_TRUE(Marker::Markers.empty());

  ASSERT_TRUE(UiDriver::Click(window->_heatMapsButton->gameObject()));
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance != nullptr; }));
  EXPECT_FALSE(InformationsMapsHUD::Instance);
  EXPECT_EQ(ready->sharedMaterial(), normal);
  EXPECT_FALSE(GroundWhite());
}

}  // namespace
