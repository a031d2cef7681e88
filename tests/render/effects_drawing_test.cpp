// The city's raid and recolour bursts as a player sees them from each zoom step of the camera rig.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/scene_painter.h"
#include "engine/scene3d/camera.h"
#include "tests/render/render_fixture.h"
#include "world/effect_templates.h"
#include "world/team_color_effect.h"

namespace eng::testing {
namespace {

// Distance and pitch of the rig's zoom steps, nearest first; the second is the default.
struct ZoomStep {
  float distance, pitch;
};
constexpr ZoomStep kZoomSteps[] = {{40, 35}, {160, 50}, {300, 58}, {450, 65}};

class EffectsDrawingTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    EffectTemplates::Register();
  }
  // The client's camera (field of view 50) looking at the origin from a zoom step.
  static void LookFrom(ZoomStep step) {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    const Quaternion rotation = Quaternion::Euler(step.pitch, 0, 0);
    go->transform()->SetRotation(rotation);
    go->transform()->SetPosition(rotation * Vector3::forward() * -step.distance);
    auto* camera = go->AddComponent<Camera>();
    camera->SetFieldOfView(50);
    camera->SetFarClipPlane(1500);
  }
  // Pixels of the team colour (magenta) on the sky.
  static int Colored(const render::PixelImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        Color32 c = image.AtScreen(x, y);
        if (c.r > 170 && c.b > 170 && c.g < 150) ++n;
      }
    return n;
  }
};

TEST_F(EffectsDrawingTest, TheRaidAndRecolourBurstsShowAtEveryZoomStepAndOutliveASecond) {
  const Color magenta(1, 0, 1, 1);
  for (const char* path : {AttackEffect::_resourcesPath, RecolorEffect::_resourcesPath}) {
    for (ZoomStep step : kZoomSteps) {
      const std::string name = std::string(path).substr(std::string(path).find('/') + 1) + "-" +
                               std::to_string(static_cast<int>(step.distance));
      SCOPED_TRACE(name);
      LookFrom(step);
      GameObject* root = Instantiate(*Resources::Load(path));
      root->GetComponent<TeamColorEffect>()->Emit(magenta, {0, 0, 0}, Quaternion::identity());
      Frames(24);
      // At least a 32 x 32 patch of the colour: a burst, not a few specks.
      EXPECT_GT(Colored(Render(540, 960, "-" + name)), 1000);
      Frames(65);
      EXPECT_GT(Colored(Render(540, 960, "-" + name + "-later")), 150) << "still there 1.5 s later";
      Destroy(root);
      Destroy(Camera::main()->gameObject());
      Frames(1);
    }
  }
}

}  // namespace
}  // namespace eng::testing
