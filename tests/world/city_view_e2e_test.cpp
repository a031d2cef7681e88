// The city view in the client's scene against the local game server: the start-up hands the camera to the
// player's street, input pans and zooms it inside its borders, and a long press on the player's building
// under the main HUD asks the main layer for the building window.
#include <gtest/gtest.h>

#include <random>

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/account/network_controller.h"
#include "core/services/push_manager.h"
#include "core/ui/abstract_window.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_node.h"
#include "hud/map_input_links.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/cam_mover.h"
#include "world/city_hud.h"
#include "world/city_view.h"
#include "world/house_cell.h"
#include "world/segment_point.h"
#include "world/street_point.h"

namespace {

using eng::Vector3;

class CityViewE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    eng::Input::Install();
    eng::Settings::Set("device.id", "view-device-" + std::to_string(std::random_device()()));
    test::PrepareClient();
    PushManager::StartStandIn();
    eng::PlayerPrefs::SetInt("PPAccess", 1);
    // The building screen is not in the client yet: a bare window stands for it.
    eng::Resources::Register("UI/PerkingHUD", eng::ui::UiTemplate("PerkingHUD", [](eng::ui::UiNode root) {
                               root.Add<eng::ui::Canvas>();
                               root.Add<AbstractWindow>();
                             }));
    MapInputLinks::Install();
    test::SceneBuilder()
        .Camera({.position = eng::Vector3{60, 95, -70}, .fieldOfView = 50, .pixelSize = {{540, 960}}})
        .Network({.startUp = true, .realtime = true})
        .City()
        .CityView()
        .Then([this](eng::Camera* made) { camera = made; })
        .Set();
  }
  void TearDown() override {
    PushManager::IsReady = false;
    PushManager::Token.reset();
    eng::Resources::Unregister("UI/PerkingHUD");
    CityHud::Install(nullptr);
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    GameServerTest::TearDown();
    eng::Settings::Unset("device.id");
    NetworkController::InitProcess = nullptr;
  }
  static bool WindowOpen(const char* name) {
    AbstractWindow* w = nullptr;
    return AbstractWindow::GetWindowByName(name, w);
  }
  static void Settle(int frames) {
    int n = 0;
    RunUntil([&n, frames] { return ++n > frames; });
  }
  static void Hold(const char* axis, float value, int frames) {
    int n = 0;
    RunUntil([&] {
      eng::Input::SetAxis(axis, value);
      return ++n > frames;
    });
  }
  bool InView(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return s.z > 0 && s.x > 0 && s.x < camera->pixelWidth() && s.y > 0 && s.y < camera->pixelHeight();
  }

  eng::Camera* camera = nullptr;
  eng::TempDataDir _dataDir;
};

TEST_F(CityViewE2E, CameraFollowsThePlayerMovesWithInputAndALongPressOpensTheBuildingWindow) {
  // First start: a new player, no tutorial done; the start-up still shows his own street.
  eng::Engine::LoadScene();
  ASSERT_TRUE(RunUntil([] { return WindowOpen("MainHUD"); }, std::chrono::seconds(30)));
  ASSERT_TRUE(CamMover::Instance);
  EXPECT_FALSE(MainTutorialController::GetScenarioCompleted(0));
  StreetPoint* first = StreetPoint::GetStreetPointByOwner(LoginController::GetUserId());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CamMover::Instance->GetOrigin()->position(), first->GetSegmentPoints().front()->GetFreeBuildPoint()->transform()->position());

  // The first tutorial done and a building under construction on the player's third plot, then a new start.
  bool saved = false;
  LoginController::ChangeGuide({{eng::json::ToJson(MainTutorialController::TutorScenario{0, 100, true, 0})}},
                               [&saved] { saved = true; }, {});
  ASSERT_TRUE(RunUntil([&saved] { return saved; }));
  const std::string me = LoginController::GetUserId();
  Server().Control("/_control/builds", {{"owner", me}, {"typeId", "guardhouse"}, {"built", false},
                                        {"position", {{"x", 1}, {"y", 3}, {"angle", 0}}}});
  eng::Engine::ReloadScene();
  Settle(1);  // the reload happens at the end of the frame
  ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit() && WindowOpen("MainHUD"); }, std::chrono::seconds(30)));
  ASSERT_TRUE(MainTutorialController::GetScenarioCompleted(0));

  // The hand-over moved the pivot to the player's first free plot, which comes into view.
  CamMover* rig = CamMover::Instance.get();
  StreetPoint* street = StreetPoint::GetStreetPointByOwner(me);
  ASSERT_NE(street, nullptr);
  BuildPoint* free = nullptr;
  for (SegmentPoint* segment : street->GetSegmentPoints())
    if (segment->gameObject()->activeSelf() && (free = segment->GetFreeBuildPoint())) break;
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(rig->GetOrigin()->position(), free->transform()->position());
  Settle(240);
  EXPECT_TRUE(InView(free->transform()->position()));

  // A long drag pans up to the border and no further; the wheel glides out to the next zoom step.
  Hold("Touch X", -30, 240);
  EXPECT_FLOAT_EQ(rig->GetOrigin()->position().x, rig->_horizontalBorders.GetMaxValue());
  Hold("Touch Y", 30, 600);
  EXPECT_FLOAT_EQ(rig->GetOrigin()->position().z, rig->_verticalBorders.GetMinValue());
  const int step = rig->GetCurrentZoomStep();
  Hold("Mouse ScrollWheel", -40, 1);
  EXPECT_EQ(rig->GetCurrentZoomStep(), step + 1);
  Settle(300);
  EXPECT_NEAR(rig->GetActualZoomValue(), rig->GetZoomSteps()[step + 1].Distance, 0.5f);
  EXPECT_TRUE(InView(rig->GetOrigin()->position()));
  EXPECT_GE(camera->farClipPlane(), rig->GetActualZoomValue());

  // A long press on the building asks the main layer for the building window and selects its plot.
  BuildPoint* built = BuildPoint::GetBuildPointByOwnerAndPos(me, 1, 3);
  ASSERT_NE(built, nullptr);
  ASSERT_NE(built->GetBuildedBuild(), nullptr);
  rig->GoToPoint(built->transform()->position());
  Settle(240);
  ASSERT_TRUE(InView(built->transform()->position()));
  Vector3 screen = camera->WorldToScreenPoint(built->transform()->position());
  eng::LogCapture log;
  eng::Input::SetMousePosition({screen.x, screen.y});
  eng::Input::SetMouseButton(0, true);
  ASSERT_TRUE(RunUntil([] { return WindowOpen("PerkingHUD"); }, std::chrono::seconds(3)));
  eng::Input::SetMouseButton(0, false);
  EXPECT_TRUE(log.Contains("Long press opens PerkingHUD"));
  EXPECT_EQ(BuildPoint::SelectedBuildedBuild.get(), built);
  EXPECT_EQ(rig->GetOrigin()->position(), built->transform()->position());
  EXPECT_FALSE(WindowOpen("MainHUD"));
}

}  // namespace
