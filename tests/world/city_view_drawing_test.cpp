// The city view as drawn: the rig's camera over the player's street, the placement ghost in its colours, the
// hold-to-select bar under a long press and the map controls.
#include <gtest/gtest.h>

#include "core/account/login_controller.h"
#include "engine/input/input.h"
#include "engine/scene3d/camera.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "tests/render/render_fixture.h"
#include "tests/support/city_fakes.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/builder.h"
#include "world/cam_mover.h"
#include "world/city_hud.h"
#include "world/house_cell.h"
#include "world/segment_point.h"
#include "world/select_progress_bar.h"
#include "world/street_point.h"

namespace {

using eng::Color32;
using eng::Vector3;

// Renders the city scene into 540 by 960 images and judges them by their pixels: counts of
// greenish and reddish ones for the placement ghost, single samples for the hold-to-select bar.
// SetUp loads the scene with street 1 opened for the player, and the one test runs as a single
// session over it. Its stages build on each other: the image of the bare street is the baseline
// for the green ghost, and the ghost is taken away before the long press begins.
class CityViewDrawingTest : public eng::testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself.
    if (IsSkipped()) return;
    eng::Input::Install();
    LoginController::LoginResponse = {};
    LoginController::LoginResponse.data._id = "A";
    LoginController::LoginResponse.data.level = 3;
    StreetsController::StreetsResponse = {};
    BuildsController::GameStarted();
    BuildsCatalogController::AllBuilds.Clear();
    HouseCell::ClearRegistry();
    cityHud.mainHudShown = [] { return true; };
    CityHud::Install(&cityHud);
    test::SceneBuilder()
        .Camera({.fieldOfView = 50})
        .City()
        .CityView()
        .Then([this](eng::Camera* made) { camera = made; })
        .Load();
    street = StreetPoint::GetStreetPointById(1);
    street->Init("A", "sA");
    street->OpenAnotherSegment(nullptr);
    Frames(10);
  }
  void TearDown() override {
    // The installed HUD is a member of this fixture, so it is taken out before the fixture is
    // destroyed.
    CityHud::Install(nullptr);
    BuildsController::GameStarted();
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    RenderTest::TearDown();
  }
  // Green must lead both other channels by more than 40 and pass 150: (100, 160, 110) counts, (90,
  // 140, 90) is too dark.
  static bool Greenish(Color32 c) { return c.g > c.r + 40 && c.g > c.b + 40 && c.g > 150; }
  static bool Reddish(Color32 c) { return c.r > c.g + 60 && c.r > c.b + 60; }
  static int Count(const eng::render::PixelImage& image, bool (*match)(Color32)) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += match(image.AtScreen(x, y));
    return n;
  }
  test::FakeCityHud cityHud;
  eng::Camera* camera = nullptr;
  StreetPoint* street = nullptr;
};

TEST_F(CityViewDrawingTest, GhostBarAndControlsShowOverTheStreet) {
  CamMover::Instance->GoToMyStreet();
  Frames(240);
  auto plain = Render(540, 960, "_street");
  BuildPoint* first = street->GetSegmentPoints().front()->GetBuildPoints().front();
  Vector3 seen = camera->WorldToScreenPoint(first->transform()->position());
  // A point behind the camera can still project inside the screen's bounds, so the depth is
  // checked as well.
  EXPECT_GT(seen.z, 0);
  EXPECT_TRUE(seen.x > 0 && seen.x < 540 && seen.y > 0 && seen.y < 960) << seen.x << ", " << seen.y;

  Builder::SpawnPreBuild("Bank");
  Frames(120);
  auto green = Render(540, 960, "_ghost");
  EXPECT_TRUE(Builder::IsCanBuild);
  // The street may show green of its own, so the ghost has to add over 500 pixels to the plain
  // image's count.
  EXPECT_GT(Count(green, Greenish), Count(plain, Greenish) + 500);

  // The only plot it can stand on becomes a rent plot: nothing is free near the aim, the ghost turns red.
  for (BuildPoint* p : street->GetBuildPoints()) p->_isRent = true;
  Frames(2);
  auto red = Render(540, 960, "_red_ghost");
  EXPECT_FALSE(Builder::IsCanBuild);
  EXPECT_GT(Count(red, Reddish), 500);

  Builder::DespawnPreBuild();
  Vector3 press = camera->WorldToScreenPoint(first->transform()->position());
  eng::Input::SetMousePosition({press.x, press.y});
  // The button stays down until the test ends, so the image below catches the bar in mid-press.
  eng::Input::SetMouseButton(0, true);
  Frames(12);
  ASSERT_TRUE(SelectProgressBar::Instance);
  auto held = Render(540, 960, "_long_press");
  const Vector3 bar = SelectProgressBar::Instance->_rootTransform->position();
  // The bar's frame is dark and its left part fills with yellow.
  Color32 frame = held.AtScreen(static_cast<int>(bar.x) + 50, static_cast<int>(bar.y) + 7);
  EXPECT_LT(frame.r, 60);
  Color32 fill = held.AtScreen(static_cast<int>(bar.x) - 40, static_cast<int>(bar.y));
  EXPECT_GT(fill.r, 200);
  EXPECT_GT(fill.g, 150);
  EXPECT_LT(fill.b, 100);
}

}  // namespace
