// The camera rig: zoom steps and their interpolation, the glide between steps, panning inside the borders,
// the street and look-at moves and timed orbits.
#include <gtest/gtest.h>

#include <cmath>

#include "core/account/login_controller.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/render_settings.h"
#include "tests/support/engine_fixture.h"
#include "world/build_point.h"
#include "world/cam_mover.h"
#include "world/city_layout.h"
#include "world/street_point.h"

namespace {

using eng::Vector3;

class CamMoverTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Input::Install();
    eng::RenderSettings::Reset();
    eng::RenderSettings::fogStartDistance = 250;
    eng::RenderSettings::fogEndDistance = 900;
    LoginController::LoginResponse = {};
  }
  void TearDown() override {
    BuildPoint::ClearRegistries();
    EngineTest::TearDown();
  }
  // A camera and the rig over a pivot at the origin, with steps at 10, 50 and 100 (range 5..100).
  CamMover* MakeRig(std::vector<CamMover::ZoomStep> steps = DefaultSteps()) {
    auto* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<eng::Camera>();
    cameraObject->transform()->SetPosition({0, 50, -50});
    auto* rigObject = eng::GameObject::Create("Rig");
    auto* pivot = eng::GameObject::Create("Pivot");
    auto* point = eng::GameObject::Create("CamPoint");
    auto* rig = rigObject->AddComponent<CamMover>();
    rig->_originPoint = pivot->transform();
    rig->_defaultCamPoint = point->transform();
    rig->_minMaxValue = {5, 100};
    rig->_zoomSteps = std::move(steps);
    return rig;
  }
  static std::vector<CamMover::ZoomStep> DefaultSteps() {
    return {{10, 20, 30, true, false, 100, 300, 0}, {50, 45, 40, false, false, 200, 800, 0}, {100, 60, 80, false, true, 300, 1500, 0}};
  }
  eng::Camera* camera = nullptr;
};

TEST_F(CamMoverTest, DebugPose) {
  CamMover* rig = MakeRig();
  Frames(200);
  auto p = camera->transform()->position();
  auto f = camera->transform()->forward();
  std::printf("cam %f %f %f fwd %f %f %f zoom %f\n", p.x, p.y, p.z, f.x, f.y, f.z, rig->GetActualZoomValue());
}

}  // namespace
#include "world/city_view.h"
namespace {
TEST_F(CamMoverTest, DebugCity) {
  eng::Engine::SetScene([this] {
    auto* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<eng::Camera>();
    CityLayout::RegisterTemplates();
    CityLayout::Build();
    CityView::RegisterTemplates();
    CityView::Build(camera);
  });
  eng::Engine::LoadScene();
  Frames(200);
  auto p = camera->transform()->position();
  auto f = camera->transform()->forward();
  std::printf("cam %f %f %f fwd %f %f %f zoom %f far %f\n", p.x, p.y, p.z, f.x, f.y, f.z, CamMover::Instance->GetActualZoomValue(), camera->farClipPlane());
}
}
