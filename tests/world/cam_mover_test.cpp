// The camera rig: zoom steps and their interpolation, the glide between steps, panning inside the borders,
// the street and look-at moves, timed orbits and the passive rig of photo mode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/render_settings.h"
#include "game/streets_controller.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/cam_mover.h"
#include "world/house_cell.h"
#include "world/segment_point.h"
#include "world/street_point.h"

namespace {

using eng::Vector3;
using Step = CamMover::ZoomStep;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The rig reads static state (input axes, fog, login, streets and the cell grid), which is reset
// around each test so that nothing leaks into the next. A default frame lasts 1/60 s: 60 frames
// are one second, and the frequent Frames(300) gives the camera five seconds to settle.
class CamMoverTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Input::Install();
    eng::RenderSettings::Reset();
    // These are the scene's own fog distances. The orbit and passive tests expect 900 and 250 back
    // where the rig does not apply the fog of its zoom step.
    eng::RenderSettings::fogStartDistance = 250;
    eng::RenderSettings::fogEndDistance = 900;
    LoginController::LoginResponse = {};
    StreetsController::StreetsResponse = {};
    HouseCell::ClearRegistry();
  }
  void TearDown() override {
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    eng::RenderSettings::Reset();
    EngineTest::TearDown();
  }
  // Steps at 10, 50 and 100 over the range 5..100; the last one aligns the view to the grid.
  static std::vector<Step> Steps() {
    // The values are distance, pitch, pan speed, look-up flag, grid flag, fog smoothing, fog end
    // and look-up coefficient. The interpolation test takes its expected numbers from these rows,
    // so a change here has to be carried over there.
    return {{10, 20, 30, true, false, 100, 300, 0}, {50, 45, 40, false, false, 200, 800, 0}, {100, 60, 80, false, true, 300, 1500, 0}};
  }
  // A camera and the rig over a pivot at the origin, started.
  CamMover* MakeRig(std::vector<Step> steps = Steps()) {
    auto* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<eng::Camera>();
    // The view is 200 by 200 pixels, which puts its centre at (100, 100); the screen checks of the
    // look-at and street tests count on that.
    camera->SetPixelSize(200, 200);
    cameraObject->transform()->SetPosition({0, 50, -50});
    auto* rig = eng::GameObject::Create("Rig")->AddComponent<CamMover>();
    rig->_originPoint = eng::GameObject::Create("Pivot")->transform();
    rig->_defaultCamPoint = eng::GameObject::Create("CamPoint")->transform();
    rig->_minMaxValue = {5, 100};
    rig->_zoomSteps = std::move(steps);
    // The first frame starts the rig, so the pivot, the range and the steps have to be assigned
    // before it.
    Frames(1);
    return rig;
  }
  // Holds the axis at the value for n frames.
  static void Hold(const char* axis, float value, int n) {
    for (int i = 0; i < n; ++i) {
      eng::Input::SetAxis(axis, value);
      Frames(1);
    }
  }
  eng::Camera* camera = nullptr;
};

TEST_F(CamMoverTest, StartsAtTheDefaultStepAndTheCameraSettlesAboveAndBehindThePivot) {
  CamMover* rig = MakeRig();
  EXPECT_EQ(CamMover::Instance.get(), rig);
  EXPECT_EQ(rig->GetCurrentZoomStep(), 1);
  Frames(300);
  EXPECT_FLOAT_EQ(rig->GetActualZoomValue(), 50);
  // Pitch 45 at distance 50, looking north at the pivot.
  ExpectNear(camera->transform()->position(), {0, 50 * std::sqrt(0.5f), -50 * std::sqrt(0.5f)}, 1e-2f);
  ExpectNear(camera->transform()->forward(), Vector3{0, -1, 1}.normalized(), 1e-3f);
  EXPECT_FLOAT_EQ(eng::RenderSettings::fogEndDistance, 800 - 0.0f);
  // The fog starts its smoothing distance before its end: 800 - 200 = 600. The far clip plane sits
  // at the fog end.
  EXPECT_FLOAT_EQ(eng::RenderSettings::fogStartDistance, 600);
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 800);
  rig->gameObject()->SetActive(false);
  EXPECT_EQ(CamMover::Instance.get(), nullptr);
}

TEST_F(CamMoverTest, ZoomStepChoiceAndGlideDirection) {
  struct Case {
    const char* what;
    float input, zoom, rotate;
    int step;
    float glide;
  };
  // The returned glide is the signed distance to the chosen step divided by 10 and limited to
  // -1..1, positive for moving closer. At zoom 55 with the step at 50 it is 5 / 10 = 0.5, at 47.5
  // it is -0.25, and at 90 the 4 is cut to 1.
  const Case cases[] = {
      {"no input at a step's distance", 0, 50, 0, 1, 0},
      {"pinch out picks the nearer step", 10, 50, 0, 0, 1},
      {"pinch in picks the farther step", -10, 50, 0, 2, -1},
      {"a pinch of 6 is below the minimum", 6, 50, 0, 1, 0},
      {"a strong twist blocks the change", 10, 50, 6, 1, 0},
      {"a weaker twist does not", 10, 50, 4, 0, 1},
      {"the glide slows over the last 10 units", 0, 55, 0, 1, 0.5f},
      {"and from below", 0, 47.5f, 0, 1, -0.25f},
      {"steps within 10 units are no candidates", 10, 52, 0, 0, 1},
      {"far from the current step the glide is full", 0, 90, 0, 1, 1},
  };
  CamMover* rig = MakeRig();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig->SetEnabled(false);
    rig->SetEnabled(true);  // back at the default step
    EXPECT_FLOAT_EQ(rig->ChooseZoomStep(c.input, c.zoom, c.rotate), c.glide);
    EXPECT_EQ(rig->GetCurrentZoomStep(), c.step);
  }
}

TEST_F(CamMoverTest, InterpolatedStepBetweenTwoDistances) {
  struct Case {
    float zoom;
    float pitch, speed, fogSmooth, fogEnd;
    bool lookUp, toGrid;
    float lookUpCoef;
  };
  // Zoom 20 lies a quarter of the way from 10 to 50: pitch 20 + 0.25 x 25 = 26.25 and fog end 300
  // + 0.25 x 500 = 425. The flags are not blended but taken from one of the two steps. The look-up
  // coefficient fades from 1 at the step that looks up to 0 at the next, so it is 0.75 here.
  const Case cases[] = {
      {30, 32.5f, 35, 150, 550, false, false, 0.5f},  // halfway: the flags of the farther step
      {20, 26.25f, 32.5f, 125, 425, true, false, 0.75f},
      {75, 52.5f, 60, 250, 1150, false, true, 0},
      {10, 20, 30, 100, 300, true, false, 1},
      {1000, 59.97f, 79.92f, 299.8f, 1498.6f, false, true, 0},  // clamped to max - 0.1
  };
  CamMover* rig = MakeRig();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    Step s = rig->GetInterpolatedZoomStep(c.zoom);
    // A blended step carries -1 as its distance, so callers must use the zoom value they passed
    // in.
    EXPECT_FLOAT_EQ(s.Distance, -1);
    EXPECT_NEAR(s.Pitch, c.pitch, 1e-3f);
    EXPECT_NEAR(s.MoveSpeed, c.speed, 1e-3f);
    EXPECT_NEAR(s.FogSmooth, c.fogSmooth, 1e-3f);
    EXPECT_NEAR(s.FogEnd, c.fogEnd, 1e-3f);
    EXPECT_EQ(s.LookUp, c.lookUp);
    EXPECT_EQ(s.RotateToGrid, c.toGrid);
    EXPECT_NEAR(s.LookUpCoef, c.lookUpCoef, 1e-5f);
  }
}

TEST_F(CamMoverTest, UnusableZoomStepsAreLoggedAndTheLastGoodStepsStay) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // Usable steps number at least two, rise strictly in distance and reach the upper end of the
  // range, 100 here; 99 is already too short.
  const Case cases[] = {
      {"none", {}},
      {"one", {{50, 45, 40}}},
      {"unsorted", {{50, 45, 40}, {10, 20, 30}, {100, 60, 80}}},
      {"two at one distance", {{10, 20, 30}, {50, 45, 40}, {50, 50, 40}, {100, 60, 80}}},
      {"the last short of the range", {{10, 20, 30}, {50, 45, 40}, {99, 60, 80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::LogCapture log;
    CamMover* rig = MakeRig(c.steps);
    // An empty list is let through without the error, since a rig that was given no steps need not
    // report them; the other cases must log it.
    EXPECT_TRUE(c.steps.empty() || log.Contains(eng::LogLevel::Error, "Camera zoom steps are unusable"));
    std::string why;
    EXPECT_TRUE(CamMover::ValidZoomSteps(rig->GetZoomSteps(), rig->_minMaxValue, why)) << why;
    Frames(5);
    // Never an empty step: the far clip keeps the city in view.
    EXPECT_GT(camera->farClipPlane(), 100);
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "Something wrong with camController"));
    // The rig and its camera both have to go before the next pass, which creates another object
    // tagged MainCamera and another rig.
    eng::Destroy(rig->gameObject());
    eng::Destroy(camera->gameObject());
    Frames(1);
  }
  // A rig that ran with good steps keeps them when it is given bad ones.
  CamMover* rig = MakeRig();
  rig->_zoomSteps = {{50, 45, 40}};
  rig->SetEnabled(false);
  rig->SetEnabled(true);
  // Called by hand because re-enabling a component does not run Start a second time, and the bad
  // list has to be offered to the rig again.
  rig->Start();
  ASSERT_EQ(rig->GetZoomSteps().size(), 3u);
  EXPECT_FLOAT_EQ(rig->GetZoomSteps()[2].Distance, 100);
}

TEST_F(CamMoverTest, PanningFollowsThePivotsAxesAndStopsOnTheBorders) {
  CamMover* rig = MakeRig();
  rig->_horizontalBorders = {-20, 30};
  rig->_verticalBorders = {-40, 10};
  Frames(300);
  // Pan speed at zoom 50: Lerp(10, 50, 45 / 95).
  const float speed = 10 + 40 * (45.0f / 95.0f);
  Hold("Touch X", -1, 60);  // a drag to the left moves the pivot right
  EXPECT_NEAR(rig->GetOrigin()->position().x, speed, 0.05f);
  // Ten times the drag for two seconds would carry the pivot far beyond the border, so it has to
  // stop exactly on it.
  Hold("Touch X", -10, 120);
  EXPECT_FLOAT_EQ(rig->GetOrigin()->position().x, 30);
  Hold("Touch Y", 10, 120);
  EXPECT_FLOAT_EQ(rig->GetOrigin()->position().z, -40);
  // Along the border the pivot stays on the border line, at its height.
  rig->GetOrigin()->SetPosition({30, 2, -40});
  Hold("Touch X", -10, 30);
  Hold("Touch Y", 10, 30);
  ExpectNear(rig->GetOrigin()->position(), {30, 2, -40});
  // Turned by 90 degrees, a vertical drag pans along x.
  rig->GetOrigin()->SetPosition({0, 0, 0});
  rig->GetOrigin()->SetEulerAngles({0, 90, 0});
  Hold("Touch Y", -1, 60);
  // A negative vertical drag moves the pivot forwards. Turned by 90 degrees, its forward axis is
  // world x, so the whole distance shows up in x.
  ExpectNear(rig->GetOrigin()->position(), {speed, 0, 0}, 0.05f);
}

TEST_F(CamMoverTest, PinchGlidesToTheNextStepAndTwistTurnsThePivot) {
  CamMover* rig = MakeRig();
  Frames(300);
  // Negative input zooms out, so the wheel selects the farther step, 100. The step changes in this
  // one frame; the zoom value follows over the frames after it.
  Hold("Mouse ScrollWheel", -40, 1);  // one notch out
  EXPECT_EQ(rig->GetCurrentZoomStep(), 2);
  Frames(300);
  EXPECT_NEAR(rig->GetActualZoomValue(), 100, 0.01f);
  // A pinch picks the nearest step closer than the zoom, one step at a time.
  Hold("Pinch", 20, 1);
  EXPECT_EQ(rig->GetCurrentZoomStep(), 1);
  Frames(300);
  Hold("Pinch", 20, 1);
  EXPECT_EQ(rig->GetCurrentZoomStep(), 0);
  Frames(400);
  EXPECT_NEAR(rig->GetActualZoomValue(), 10, 0.01f);
  const float yaw = rig->GetOrigin()->eulerAngles().y;
  Hold("Rotate", 3, 60);  // 3 x 20 degrees per second for one second
  // DeltaAngle compares across the jump from 360 to 0, so the starting yaw does not matter.
  EXPECT_NEAR(eng::Mathf::DeltaAngle(yaw, rig->GetOrigin()->eulerAngles().y), 60, 0.1f);
  EXPECT_EQ(rig->GetCurrentZoomStep(), 0);
}

TEST_F(CamMoverTest, GridAlignmentTurnsTowardsTheNearestDiagonal) {
  struct Case {
    float yaw, diagonal;
  };
  // -30 is the same as 330 and so lies closest to 315. A yaw of 0 is 45 degrees from both 45 and
  // 315, and the later diagonal wins.
  const Case cases[] = {{10, 45}, {80, 45}, {100, 135}, {200, 225}, {-30, 315}, {0, 315}};  // ties: the later one
  CamMover* rig = MakeRig();
  rig->_allignSmooth = 0.1f;
  eng::Transform* t = eng::GameObject::Create("Turned")->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    t->SetEulerAngles({0, c.yaw, 0});
    // Four seconds of steps at a smoothing of 0.1 leave enough time for the longest turn, 45
    // degrees, to come within 0.05.
    for (int i = 0; i < 240; ++i) rig->AlignToGrid(t, 1.0f / 60);
    EXPECT_NEAR(eng::Mathf::DeltaAngle(t->eulerAngles().y, c.diagonal), 0, 0.05f);
    EXPECT_NEAR(t->eulerAngles().x, 0, 1e-3f);
  }
}

TEST_F(CamMoverTest, OrbitTurnsAtItsSpeedAndHandsBackAtItsEnd) {
  CamMover* rig = MakeRig();
  Frames(300);
  const Vector3 centre{20, 0, 20};
  rig->GoRound(centre, 60, 65, 2, 10.0f);
  ASSERT_TRUE(rig->GetCurrentRoundMotion());
  const CamMover::RoundMotionInfo& orbit = *rig->GetCurrentRoundMotion();
  // Two turns in 10 s are 720 / 10 = 72 degrees per second.
  EXPECT_FLOAT_EQ(orbit._rotationSpeed, 72);
  EXPECT_FLOAT_EQ(orbit._endTime - orbit._initTime, 10);
  // A quarter of the way the goal has turned by 180 degrees about the centre.
  Vector3 start = orbit.GoalPosition(orbit._initTime), half = orbit.GoalPosition(orbit._initTime + 2.5f);
  ExpectNear(half - centre, Vector3{-(start.x - centre.x), 65, -(start.z - centre.z)}, 1e-2f);

  Frames(599);  // 10 s less one frame
  EXPECT_TRUE(orbit.IsRunning(eng::Time::time()));
  EXPECT_FLOAT_EQ(eng::RenderSettings::fogEndDistance, 900);
  EXPECT_FLOAT_EQ(CamMover::UpRotationCoef, 0);
  ExpectNear(rig->GetOrigin()->position(), centre);
  // While the orbit runs, the zoom value follows the camera's distance from the centre. The normal
  // step can then take over from that distance without a jump.
  const float handOver = Vector3::Distance(camera->transform()->position(), centre);
  EXPECT_NEAR(rig->GetActualZoomValue(), handOver, 1e-3f);
  // Two frames instead of one, so that the clock is safely past the end time despite rounding.
  Frames(2);
  EXPECT_FALSE(orbit.IsRunning(eng::Time::time()));
  // The normal step continues from the orbit's distance, gliding to the current step.
  EXPECT_NE(eng::RenderSettings::fogEndDistance, 900);
  Frames(600);
  EXPECT_NEAR(rig->GetActualZoomValue(), rig->GetZoomSteps()[rig->GetCurrentZoomStep()].Distance, 0.05f);
}

TEST_F(CamMoverTest, LookAtPutsThePointUnderTheScreenPoint) {
  CamMover* rig = MakeRig();
  Frames(300);
  // The target is well off the centre (100, 100), so simply moving the pivot onto the plot would
  // not pass.
  const Vector3 plot{40, 0, 25}, screen{150, 60, 0};
  rig->LookAt(plot, screen);
  Frames(300);
  Vector3 seen = camera->WorldToScreenPoint(plot);
  EXPECT_NEAR(seen.x, screen.x, 0.1f);
  EXPECT_NEAR(seen.y, screen.y, 0.1f);
}

TEST_F(CamMoverTest, PassiveRigLeavesTheCameraAndPushesFogAndFarClipOut) {
  CamMover* rig = MakeRig();
  Frames(300);
  const Vector3 before = camera->transform()->position();
  // Switched off only after the camera has settled, since the exact comparison below would also
  // catch leftover smoothing.
  rig->ControlCamera = false;
  Hold("Touch X", 5, 30);
  EXPECT_EQ(camera->transform()->position(), before);
  EXPECT_FLOAT_EQ(eng::RenderSettings::fogEndDistance, 3000);
  EXPECT_FLOAT_EQ(eng::RenderSettings::fogStartDistance, 250);
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 3000);
}

TEST_F(CamMoverTest, GoToStreetFindsTheFirstFreePointOfTheFirstOpenSegment) {
  // GoToMyStreet looks for the street of the logged-in player, so this id must equal the owner
  // given to the slot below.
  LoginController::LoginResponse.data._id = "me";
  test::SceneBuilder().City().Load();
  CamMover* rig = MakeRig();
  StreetPoint* slot = StreetPoint::GetStreetPointById(2);  // within the rig's borders
  slot->Init("me", "street_me");
  // A street without an open segment would offer no free point to go to.
  slot->OpenAnotherSegment(nullptr);
  Frames(10);

  eng::LogCapture log;
  // An unknown owner leads to a warning and leaves the pivot where it is.
  rig->GoToStreet("nobody");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Street not exists"));
  ExpectNear(rig->GetOrigin()->position(), {});

  // Moves to the farthest step first, so that the return to step 1 below can be put down to
  // GoToMyStreet.
  rig->ChooseZoomStep(-10, 50, 0);
  ASSERT_EQ(rig->GetCurrentZoomStep(), 2);
  rig->GoToMyStreet();
  EXPECT_EQ(rig->GetCurrentZoomStep(), 1);
  BuildPoint* first = slot->GetSegmentPoints().front()->GetFreeBuildPoint();
  ASSERT_NE(first, nullptr);
  ExpectNear(rig->GetOrigin()->position(), first->transform()->position());
  Frames(300);
  Vector3 seen = camera->WorldToScreenPoint(first->transform()->position());
  EXPECT_NEAR(seen.x, 100, 0.5f);
  EXPECT_NEAR(seen.y, 100, 0.5f);
}

}  // namespace
