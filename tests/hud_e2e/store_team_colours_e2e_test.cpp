// The building store against the local game server, as drawn: the player's building keeps its street's colour
// while the store shows the other streets white, and after the store closes. Skips when no OpenGL 3.3 context
// can be made (EGL surfaceless); with TARVOSA_RENDER_DUMP set to a folder the three pictures are written there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/templates/reference_layout.h"
#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/headless_context.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/pixel_image.h"
#include "engine/render/screen_fit.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/web_socket_controller.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "hud/map_input_links.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"
#include "world/build_point.h"
#include "world/city_hud.h"
#include "world/city_shaders.h"
#include "world/house_cell.h"
#include "world/team_color_controller.h"

namespace {
using eng::ui::UiDriver;

// The camera, the screen fit, the offscreen target and the pixel loops all use this one size, so a
// pixel means the same place in each.
constexpr int kWidth = 540, kHeight = 960;

class StoreTeamColoursE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    // Static, so the context is made once per process and, being released from its pointer, is
    // never destroyed. A failed attempt is remembered too, and later tests skip without trying
    // again.
    static eng::platform::HeadlessContext* context = eng::platform::HeadlessContext::Create().release();
    if (!context) GTEST_SKIP() << "no OpenGL 3.3 context can be made on this machine (EGL surfaceless)";
    // The context must be current before the renderer is created below.
    context->MakeCurrent();
    eng::render::ScreenFit::SetReferenceSize(kReferenceLayout);
    CityShaders::Declare();
    _renderer = std::make_unique<eng::render::FrameRenderer>();
    eng::Input::Install();
    test::PrepareDevice("store-colours-device-");
    MapInputLinks::Install();
    test::StartUpScene()
        .Camera({.fieldOfView = 50, .pixelSize = {{kWidth, kHeight}}})
        .CityView()
        .Load();
  }
  void TearDown() override {
    // The renderer goes first, while its context is still current. After a skipped SetUp it is
    // null and the reset does nothing.
    _renderer.reset();
    CityHud::Install(nullptr);
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    GameServerTest::TearDown();
    test::ForgetDevice();
  }
  // Sixty frames of 1/60 advance the game by one second, without waiting for the real clock.
  static void Settle(int frames = 60) {
    for (int i = 0; i < frames; ++i) eng::Engine::Frame(1.0 / 60);
  }
  eng::render::PixelImage Render(const std::string& moment) {
    // The fit is applied before the frame runs, so that the frame lays the interface out for this
    // size. Each call therefore also advances the game by one frame.
    eng::render::ScreenFit::Apply(kWidth, kHeight);
    eng::Engine::Frame(1.0 / 60);
    eng::render::OffscreenTarget target(kWidth, kHeight);
    target.Bind();
    _renderer->Render(kWidth, kHeight);
    eng::render::PixelImage image = target.ReadPixels();
    // The moment becomes part of the file name, as in StoreTeamColours_before.png.
    if (const char* dir = std::getenv("TARVOSA_RENDER_DUMP")) image.WritePng(std::string(dir) + "/StoreTeamColours_" + moment + ".png");
    return image;
  }
  // The building's pixels (those that change when its renderers are left out) in the colour's hue, strongly
  // coloured; the building must be on screen.
  int BuildingPixelsInColour(const std::string& moment, const BuildPoint* point, eng::Color colour) {
    const eng::render::PixelImage shown = Render(moment);
    const auto renderers = point->GetBuildedBuild()->GetComponentsInChildren<eng::MeshRenderer>(false);
    // The same view is drawn without the building, and the pixels that differ are taken as its
    // own. The renderers are enabled again straight after, or the next measurement would find no
    // building.
    for (eng::MeshRenderer* renderer : renderers) renderer->SetEnabled(false);
    const eng::render::PixelImage bare = Render(moment + "_bare");
    for (eng::MeshRenderer* renderer : renderers) renderer->SetEnabled(true);
    const float hue = Hue(colour);
    int building = 0, coloured = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const eng::Color32 a = shown.AtScreen(x, y), b = bare.AtScreen(x, y);
        // Small differences are ignored: channel changes of 10, 10 and 9 add up to 29 and do not
        // count.
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 30) continue;
        ++building;
        const eng::Color c(a.r / 255.0f, a.g / 255.0f, a.b / 255.0f, 1);
        const float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
        const float distance = std::abs(Hue(c) - hue);
        // Dark and pale pixels are left out, so white never counts. The hue distance goes the
        // short way round the circle: 355 and 5 differ by 350, taken as 10, which is under 15.
        coloured += max > 0.2f && (max - min) / max > 0.45f && std::min(distance, 360 - distance) < 15;
      }
    EXPECT_GT(building, 400) << moment << ": the building is on screen";
    return coloured;
  }
  static float Hue(eng::Color c) {
    // Gives degrees from 0 up to 360. A grey has no hue and yields 0, but the saturation test in
    // the caller rejects such pixels.
    const float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b}), d = max - min;
    if (d <= 0) return 0;
    // Red, green and blue sit at 0, 120 and 240. With red highest the value can be negative: (1,
    // 0, 0.5) gives -0.5, so -30, which becomes 330.
    float h = max == c.r ? std::fmod((c.g - c.b) / d, 6.0f) : max == c.g ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4;
    return h < 0 ? h * 60 + 360 : h * 60;
  }

  eng::TempDataDir _dataDir;
  std::unique_ptr<eng::render::FrameRenderer> _renderer;
};

TEST_F(StoreTeamColoursE2E, OpeningAndClosingTheStoreLeavesThePlayersBuildingInItsColour) {
  // The team colours must be ready as well, because the player's colour is asked for below.
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                    WebSocketController::Instance->IsConnected() && TeamColorController::IsAllInitilized(); },
                       std::chrono::seconds(30)));
  const std::string me = LoginController::GetUserId();
  eng::json::Document body{{"owner", me}, {"typeId", "farm"}, {"position", {{"x", 1}, {"y", 2}}}};
  auto reply = Server().Control("/_control/builds", body);
  ASSERT_EQ(reply.value("status", ""), "ok") << reply.dump();
  const std::string id = reply["data"].value("_id", std::string());
  ASSERT_TRUE(RunUntil([id] { return BuildPoint::GetBuildPointByBuildInstanceId(id) != nullptr; }));
  Settle();
  const BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(id);
  // Taken once and used for all three measurements, so that a change of colour in the store counts
  // as a loss.
  const eng::Color colour = TeamColorController::GetColorByOwnerId(me);

  const int before = BuildingPixelsInColour("before", point, colour);
  // A solid baseline is needed, since the later checks compare with half of it and would mean
  // little if it were near zero.
  ASSERT_GT(before, 100) << "the building wears the player's colour";

  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetBuildButton()->gameObject()));
  ASSERT_TRUE(MainBuildingHUD::Instance);
  Settle();
  const int during = BuildingPixelsInColour("during", point, colour);
  // Half is the tolerance for changes in the view: with 900 pixels before, 451 pass and 450 fail.
  EXPECT_GT(during, before / 2) << "the player's building keeps its colour in the store";

  ASSERT_TRUE(UiDriver::Click(MainBuildingHUD::Instance->gameObject(), "Close"));
  // Both conditions are needed, so that the last picture is taken with the HUD back and the store
  // gone.
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && !MainBuildingHUD::Instance; }));
  Settle();
  const int after = BuildingPixelsInColour("after", point, colour);
  EXPECT_GT(after, before / 2) << "and after it";
}

}  // namespace
