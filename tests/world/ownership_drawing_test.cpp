// The owner label and a transfer arc as drawn over the authored city.
#include <gtest/gtest.h>

#include "engine/scene3d/camera.h"
#include "engine/scene3d/line_renderer.h"
#include "engine/scene3d/sprite_renderer.h"
#include "engine/scene3d/text_mesh.h"
#include "tests/render/render_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/effect_templates.h"
#include "world/house_cell.h"
#include "world/street_player_name.h"
#include "world/street_point.h"
#include "world/transition_ark.h"

namespace {

using eng::Color32;
using eng::Vector3;

// Draws the authored city through a fixed camera and judges the picture by its pixels. The builder
// hands back the camera it made, and the same camera projects world positions to the screen, so
// the probes follow the scene instead of fixed coordinates. Street 2 is given to an owner and
// opened before the test fills its label, emits one arc and renders a single image.
class OwnershipDrawingTest : public eng::testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip raised in the base set-up ends only that call, so this one must return by itself
    // before it builds a scene.
    if (IsSkipped()) return;
    HouseCell::ClearRegistry();
    EffectTemplates::Register();
    test::SceneBuilder()
        .Camera({.position = Vector3{75, 90, -80},
                 .lookAt = Vector3{75, 0, 60},
                 .fieldOfView = 50,
                 .farClipPlane = 1500})
        .City()
        .OwnerLabels()
        .Then([this](eng::Camera* made) { camera = made; })
        .Load();
    street = StreetPoint::GetStreetPointById(2);
    street->Init("A", "sA");
    street->OpenAnotherSegment(nullptr);
    Frames(10);
  }
  void TearDown() override {
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    RenderTest::TearDown();
  }
  // Fractions of a pixel are cut off; the world point has to lie within the picture.
  eng::Color32 At(const eng::render::PixelImage& image, Vector3 world) const {
    Vector3 p = camera->WorldToScreenPoint(world);
    return image.AtScreen(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  eng::Camera* camera = nullptr;
  StreetPoint* street = nullptr;
};

TEST_F(OwnershipDrawingTest, TheLabelReadsOverItsStreetAndTheArcRisesBetweenTwoPoints) {
  auto* label = street->gameObject()->GetComponentInChildren<StreetPlayerName>(true);
  ASSERT_NE(label, nullptr);
  // Texts and colours are set by hand, so the result depends on the drawing alone.
  label->_textsAncor->gameObject()->SetActive(true);
  label->_textMesh->SetText("Harbour Company");
  label->_textMeshGalo->SetText("Harbour Company");
  // With so little blue, the second text stays far below the 220 that the white test asks of each
  // channel, so only the name itself is counted.
  label->_textMeshGalo->SetColor(eng::Color(0.9f, 0.3f, 0.1f, 1));
  label->_avatarGaloSpriteRenderer->SetColor(eng::Color(0.9f, 0.3f, 0.1f, 1));
  const Vector3 from = street->GetBuildPoints()[0]->transform()->position();
  const Vector3 to = street->GetBuildPoints()[1]->transform()->position();
  TransitionArk::Emit(from, to, eng::Color::red(), eng::Color::blue(), true);
  eng::render::PixelImage image = Render();

  // The label's name: white pixels over the street's label position.
  const Vector3 anchor = label->_textsAncor->position();
  Vector3 screen = camera->WorldToScreenPoint(anchor);
  auto white = [](Color32 c) { return c.r > 220 && c.g > 220 && c.b > 220; };
  const int sx = static_cast<int>(screen.x), sy = static_cast<int>(screen.y);
  // Searches a window 400 pixels wide and 60 high around the anchor, and wants more than 40 white
  // pixels in it.
  EXPECT_GT(eng::testing::CountPixels(image, sx - 200, sy - 30, sx + 200, sy + 30, white), 40) << "the name";
  // The arc's first half is red, its second blue.
  const auto points = TransitionArk::TemporalArks().back()->_lineRenderer->positions();
  // Takes the second and the last but one point, which keeps the probes off the very ends at the
  // two build points.
  const Color32 early = At(image, points[1]), late = At(image, points[points.size() - 2]);
  EXPECT_GT(early.r, 180);
  EXPECT_LT(early.b, 90);
  EXPECT_GT(late.b, 180);
  EXPECT_LT(late.r, 90);
  // The arcs are held in a static list that TearDown does not empty.
  TransitionArk::ClearTemporalArks();
}

}  // namespace
