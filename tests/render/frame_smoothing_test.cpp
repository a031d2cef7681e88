// What the camera's settings choose beyond the plain scene: the anti-aliasing modes smooth a slanted edge
// (none leaves it hard), soft shadows fade at their edges, the skybox's gradient and sun, and a capture of
// the camera drawn off-screen at its own size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/render/camera_capture.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene_painter.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/camera_render_data.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/quality_settings.h"
#include "tests/render/render_fixture.h"

namespace eng::testing {
namespace {
using render::PixelImage;

// A camera on the z axis looking along +z with shadows off; the shadow test turns them on for
// itself. Both pointers stay null when the base set-up skips the test.
class FrameSmoothingTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    data = go->AddComponent<CameraRenderData>();
    data->renderShadows = false;
  }
  void TearDown() override {
    // The quality level is shared by the whole process, so a level set in one test would carry
    // over to the next.
    QualitySettings::Reset();
    RenderTest::TearDown();
  }
  static MeshRenderer* Add(MeshPtr mesh, Color color, Vector3 position, Vector3 euler = {}) {
    // Reads the mesh's name before the mesh is moved into the filter below.
    auto* go = GameObject::Create(mesh->name());
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    // Unlit, so a pixel of the mesh shows the given colour itself, whatever the light, and can be
    // checked for equality.
    auto material = Material::Create("Unlit/Color");
    material->SetColor(CityShaders::kColor, color);
    r->SetSharedMaterial(material);
    return r;
  }
  // Pixels neither near the square's white nor near the black behind it.
  static int Between(const PixelImage& image) {
    return CountPixels(image, 0, 0, 270, 480, [](Color32 c) { return c.r > 40 && c.r < 215; });
  }
  Camera* camera = nullptr;
  CameraRenderData* data = nullptr;
};

TEST_F(FrameSmoothingTest, TheAntialiasingModesSmoothASlantedEdgeAndNoneLeavesItHard) {
  // The fog starts far behind the square, which is 10 away and stays pure white, and it turns the
  // empty background black, so that grey can come only from the edges.
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color::black();
  RenderSettings::fogStartDistance = 500;
  RenderSettings::fogEndDistance = 600;
  // Turned by 17 degrees, so the edges run across the pixel rows and columns and a hard edge makes
  // visible steps.
  Add(render::MeshBuilder().Box({}, {4, 4, 0.1f}, Color::white(), {}, true).Build("Square"), Color::white(), {0, 0, 0}, {0, 0, 17});
  struct Case {
    const char* what;
    AntialiasingMode mode;
    int least, most;  // pixels between white and black along the square's edges
  };
  // One renderer goes through the modes in this order, so none also has to switch off what the
  // mode before it set up.
  const Case cases[] = {
      // A mode in the renderer's first frame too.
      {"subpixel morphological", AntialiasingMode::SubpixelMorphologicalAntiAliasing, 150, 100000},
      {"none", AntialiasingMode::None, 0, 20},
      {"fast approximate", AntialiasingMode::FastApproximateAntialiasing, 150, 100000},
  };
  for (const Case& c : cases) {
    data->antialiasing = c.mode;
    const PixelImage image = Render(270, 480, std::string("_") + c.what);
    const int between = Between(image);
    EXPECT_GE(between, c.least) << c.what;
    EXPECT_LE(between, c.most) << c.what;
    EXPECT_EQ(renderer().stats().antialiasing, static_cast<int>(c.mode));
    EXPECT_EQ(image.AtScreen(135, 240), Color32(255, 255, 255, 255)) << c.what << ": the square's middle stays";
    EXPECT_EQ(image.AtScreen(5, 5), Color32(0, 0, 0, 255)) << c.what << ": so does the background";
  }
}

TEST_F(FrameSmoothingTest, TheSubpixelMorphologicalModeSmoothsWhenItFollowsTheFastApproximateOne) {
  // Its passes and textures are made on its first frame, after the scene's target and the other mode's.
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color::black();
  RenderSettings::fogStartDistance = 500;
  RenderSettings::fogEndDistance = 600;
  Add(render::MeshBuilder().Box({}, {4, 4, 0.1f}, Color::white(), {}, true).Build("Square"), Color::white(), {0, 0, 0}, {0, 0, 17});
  // The order of these two renders is what the test is about, so the fast mode's count is taken
  // before the mode changes.
  data->antialiasing = AntialiasingMode::FastApproximateAntialiasing;
  const int fast = Between(Render(270, 480, "_fast"));
  data->antialiasing = AntialiasingMode::SubpixelMorphologicalAntiAliasing;
  const PixelImage image = Render(270, 480, "_morphological_second");
  EXPECT_GE(fast, 150);
  EXPECT_GE(Between(image), 150);
  EXPECT_EQ(image.AtScreen(135, 240), Color32(255, 255, 255, 255));
  EXPECT_EQ(image.AtScreen(5, 5), Color32(0, 0, 0, 255));
}

TEST_F(FrameSmoothingTest, SoftShadowsFadeAtTheirEdgesWhereHardOnesStopAtOnce) {
  // Slightly off the vertical: looking exactly straight down would leave the view direction
  // parallel to the up direction.
  camera->transform()->SetPosition({0, 30, -0.01f});
  camera->transform()->LookAt({0, 0, 0});
  data->renderShadows = true;
  auto* sun = GameObject::Create("Sun");
  sun->SetTag("MainLight");
  // The light falls at 50 degrees, so the 12 high tower throws a shadow about 12 / tan 50 = 10
  // long, well within the ground's 20 on each side.
  sun->transform()->SetRotation(Quaternion::Euler(50, 60, 0));
  Light* light = sun->AddComponent<Light>();
  auto grey = Material::Create("Standard");
  auto place = [&](MeshPtr mesh, Vector3 at) {
    auto* go = GameObject::Create(mesh->name());
    go->transform()->SetPosition(at);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(grey);
  };
  place(render::MeshBuilder().Box({}, {40, 0.02f, 40}, Color::grey(), {}, true).Build("Ground"), {0, 0, 0});
  place(render::MeshBuilder().Box({}, {2, 12, 2}, Color::white(), {}, true).Build("Tower"), {0, 6, 0});
  QualitySettings::SetQualityLevel(2);
  // Renders with one kind of shadow and returns how many pixels are darker than lit ground, how
  // many lie between lit and darkest, and the darkest red value. A corner pixel stands for lit
  // ground.
  auto shades = [&](LightShadows kind) {
    light->shadows = kind;
    const PixelImage image = Render(540, 960, kind == LightShadows::Soft ? "_soft" : "_hard");
    const Color32 lit = image.AtScreen(20, 20);
    int darkest = 255, partial = 0, dark = 0;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x) {
        const Color32 c = image.AtScreen(x, y);
        if (c.r >= lit.r - 2 || c.g > c.r + 40) continue;  // lit ground, or not ground
        darkest = std::min<int>(darkest, c.r);
        ++dark;
      }
    // A second pass is needed because the darkest value is known only after the first. With lit at
    // 180 and darkest at 80, red from 85 to 177 counts as partial.
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x) {
        const Color32 c = image.AtScreen(x, y);
        if (c.r < lit.r - 2 && c.r > darkest + 4) ++partial;
      }
    return std::tuple{dark, partial, darkest};
  };
  const auto [hardDark, hardPartial, hardDarkest] = shades(LightShadows::Hard);
  EXPECT_FALSE(renderer().stats().softShadows);
  const auto [softDark, softPartial, softDarkest] = shades(LightShadows::Soft);
  EXPECT_TRUE(renderer().stats().softShadows);
  EXPECT_GT(hardDark, 500);
  EXPECT_GT(softDark, 500);
  EXPECT_NEAR(softDarkest, hardDarkest, 4) << "the umbra is as dark as a hard shadow";
  // Measured against the hard count, so in-between shades that both renders share, such as an
  // object's faces, do not pass for a penumbra.
  EXPECT_GT(softPartial, hardPartial + 200) << "a penumbra of in-between shades";
}

TEST_F(FrameSmoothingTest, TheSkyboxShowsItsGradientAndSunAndASceneWithoutOneTheSkyColour) {
  // The sun stands ahead (+z) about 24 degrees up; the camera first looks up a little the other way.
  camera->transform()->SetEulerAngles({-20, 180, 0});
  auto* sun = GameObject::Create("Sun");
  sun->SetTag("MainLight");
  // The direction is the light's travel, so the sun is seen the opposite way; atan(0.45 / 1) gives
  // the 24 degrees.
  sun->transform()->SetRotation(Quaternion::LookRotation(Vector3{0, -0.45f, -1}));
  sun->AddComponent<Light>();
  // Has to be rendered before the skybox is set below.
  EXPECT_EQ(Render(270, 480, "_none").AtScreen(135, 470), Color32(render::ScenePainter::kSky)) << "no skybox: the sky colour";
  auto sky = Material::Create(CityShaders::kSky, "TestSky");
  sky->SetColor(CityShaders::kZenithColor, {0, 0, 1, 1});
  sky->SetColor(CityShaders::kHorizonColor, {1, 0, 0, 1});
  // Green is in neither gradient colour, so a pixel with much green can come only from the sun.
  sky->SetColor(CityShaders::kSunColor, {0, 1, 0, 1});
  RenderSettings::skybox = sky;
  const PixelImage image = Render(270, 480, "_sky");
  const Color32 top = image.AtScreen(20, 475), low = image.AtScreen(20, 5);
  EXPECT_GT(top.b, top.r) << "bluer up high";
  EXPECT_GT(low.r, low.b) << "redder near the horizon";
  EXPECT_LT(CountPixels(image, 0, 0, 270, 480, [](Color32 c) { return c.g > 200; }), 1) << "no sun behind the camera";
  camera->transform()->SetEulerAngles({-24, 0, 0});
  const PixelImage facingSun = Render(270, 480, "_sun");
  int green = CountPixels(facingSun, 0, 0, 270, 480, [](Color32 c) { return c.g > 200; });
  EXPECT_GT(green, 20) << "the sun's disc";
  // The same view with a black sun colour: the green seen before has to be gone, which also shows
  // that a changed material reaches the next frame.
  sky->SetColor(CityShaders::kSunColor, Color::black());
  green = CountPixels(Render(270, 480, "_nosun"), 0, 0, 270, 480, [](Color32 c) { return c.g > 200; });
  EXPECT_EQ(green, 0);
}

TEST_F(FrameSmoothingTest, ACaptureDrawsTheCamerasSceneAtItsSizeAndLeavesTheFrameAsItWas) {
  Add(render::MeshBuilder().Box({}, {4, 4, 0.1f}, Color::white(), {}, true).Build("Square"), Color::red(), {0, 0, 0});
  const PixelImage before = Render(270, 480);
  // Another size and shape than the frame's, so a capture that resized the camera or drew into the
  // frame's target would show in the checks after it.
  const auto still = render::CameraCapture::Render(*camera, 100, 60);
  // Fatal, since the lines below dereference the optional.
  ASSERT_TRUE(still.has_value());
  EXPECT_EQ(still->width(), 100);
  EXPECT_EQ(still->height(), 60);
  EXPECT_EQ(still->AtScreen(50, 30), Color32(255, 0, 0, 255)) << "the square in the middle";
  EXPECT_EQ(still->AtScreen(1, 1), Color32(render::ScenePainter::kSky));
  EXPECT_EQ(camera->pixelWidth(), 270) << "the camera keeps the frame's size";
  const PixelImage after = Render(270, 480);
  EXPECT_EQ(after.bytes(), before.bytes());
}

}  // namespace
}  // namespace eng::testing
