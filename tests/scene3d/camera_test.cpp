/*
 * Checks how a camera maps world points to the screen and back, which cameras the registry lists,
 * which boxes are in view, and how billboards turn with the main camera. The cameras come from one
 * helper with a 90 degree view on a 200 x 100 screen, so the expected numbers can be worked out by
 * hand. Projection and visibility are read straight after a change, while a billboard needs a
 * frame to run first. The view volume is held against a slower rule written out in this file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scene3d/billboard_facing.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

class CameraTest : public EngineTest {
 protected:
  // 90 degrees vertical field of view on a 200 x 100 screen.
  static Camera* MakeCamera(Vector3 position, Vector3 euler, const char* tag = "MainCamera") {
    auto* go = GameObject::Create("Camera");
    // The tag decides whether Camera::main() can return this camera; the registry test passes
    // "Untagged" to get listed cameras that are not the main one.
    go->SetTag(tag);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->SetFieldOfView(90);
    cam->SetPixelSize(200, 100);
    return cam;
  }
};

// The tolerance holds for x, y and z separately, not for the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, WorldToScreenPointMatchesHandComputedProjection) {
  // At depth z the view spans +-z vertically and +-2z horizontally (aspect 2).
  struct Case {
    // The screen's z is the depth in front of the camera. For world (1, 0.5, 2) half the view at
    // depth 2 is 4 wide and 2 high, so x = 100 + 100 * 1/4 = 125 and y = 50 + 50 * 0.5/2 = 62.5.
    Vector3 camPos, camEuler, world, screen;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {100, 50, 5}},
      {{0, 0, 0}, {0, 0, 0}, {1, 0.5f, 2}, {125, 62.5f, 2}},
      {{0, 0, 0}, {0, 0, 0}, {-4, -2, 2}, {0, 0, 2}},
      {{0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {100, 50, 10}},   // looking straight down
      {{0, 10, 0}, {90, 0, 0}, {2, 0, 0}, {110, 50, 10}},
      {{0, 0, 0}, {0, 90, 0}, {4, 0, 0}, {100, 50, 4}},     // turned to face +x
      {{0, 0, 0}, {0, 90, 0}, {4, 0, -2}, {125, 50, 4}},    // its right is -z
  };
  for (const auto& c : cases) {
    Camera* cam = MakeCamera(c.camPos, c.camEuler);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    // Takes this case's camera away before the next one is made, so cameras tagged as main do not
    // pile up.
    Destroy(cam->gameObject());
  }
}

TEST_F(CameraTest, ScreenPointRayAndInverseRoundTrip) {
  Camera* cam = MakeCamera({3, 20, -15}, {50, 30, 0});
  for (Vector3 screen : {Vector3{10, 90, 0}, Vector3{100, 50, 0}, Vector3{199, 1, 0}}) {
    Ray ray = cam->ScreenPointToRay(screen);
    EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-4f);
    Vector3 far = ray.GetPoint(40);
    // The far point is 40 units along a slanted ray, so its depth is less than 40 away from the
    // screen centre. WorldToScreenPoint puts the real depth in back.z, and ScreenToWorldPoint
    // needs it to find the same point again, since x and y alone only fix a ray.
    Vector3 back = cam->WorldToScreenPoint(far);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
    ExpectNear(cam->ScreenToWorldPoint(back), far, 1e-2f);
  }
  // The ray starts on the near plane.
  Ray centre = cam->ScreenPointToRay({100, 50, 0});
  EXPECT_NEAR(Vector3::Distance(centre.origin, cam->transform()->position()), cam->nearClipPlane(), 1e-4f);
}

TEST_F(CameraTest, MainCameraIsAlwaysFirstInTheRegistry) {
  Camera* a = MakeCamera({}, {}, "Untagged");
  Camera* b = MakeCamera({}, {}, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, b}));

  // Made last but listed first; the other two keep the order of their creation behind it.
  Camera* m = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), m);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{m, a, b}));

  m->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a, b}));
  // Enabling it again must bring it back to the front, not to the end of the list.
  m->SetEnabled(true);
  Destroy(a->gameObject());
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{m, b}));
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(CameraTest, RendererVisibilityFollowsTheViewVolume) {
  MakeCamera({0, 0, 0}, {0, 0, 0});
  auto* go = GameObject::Create("Box");
  auto mesh = Mesh::Create("cube");
  // Two opposite corners are enough for bounds of half size 1. At x = 21, z = 10 the box spans x
  // 20 to 22 and z 9 to 11; at depth 11 half the view is 22 wide, so a corner at x = 20 is still
  // inside. At x = 30 the nearest corner, 29, is beyond that.
  mesh->SetVertices({{-1, -1, -1}, {1, 1, 1}});
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  auto* r = go->AddComponent<MeshRenderer>();
  struct Case {
    Vector3 position;
    bool visible;
  } cases[] = {{{0, 0, 10}, true}, {{0, 0, -10}, false}, {{30, 0, 10}, false}, {{21, 0, 10}, true}, {{0, 0, 2000}, false}};
  for (const auto& c : cases) {
    go->transform()->SetPosition(c.position);
    EXPECT_EQ(r->isVisible(), c.visible) << c.position.x << "," << c.position.z;
  }
  r->SetEnabled(false);
  go->transform()->SetPosition({0, 0, 10});
  EXPECT_FALSE(r->isVisible());
}

// A box is out of view when all eight corners lie beyond the same side of the volume (camera space).
bool OutsideCornerByCorner(const Camera& cam, const Bounds& box) {
  // Half the view's height and width for one unit of depth; multiplied by a corner's z they give
  // the limits at that corner.
  const float tv = std::tan(cam.fieldOfView() * 0.5f * 3.14159265f / 180), th = tv * cam.aspect();
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the max or min side of an axis: i = 5 is binary 101, giving max x, min
    // y and max z.
    Vector3 p{i & 1 ? box.max().x : box.min().x, i & 2 ? box.max().y : box.min().y, i & 4 ? box.max().z : box.min().z};
    corners[i] = Quaternion::Inverse(cam.transform()->rotation()) * (p - cam.transform()->position());
  }
  auto all = [&](auto beyond) { return std::all_of(std::begin(corners), std::end(corners), beyond); };
  // All corners must be beyond the same plane. A box near an edge of the volume can be wholly
  // outside with its corners split between two planes; it then counts as seen, and the camera has
  // to give that same answer.
  return all([&](Vector3 c) { return c.z < cam.nearClipPlane(); }) || all([&](Vector3 c) { return c.z > cam.farClipPlane(); }) ||
         all([&](Vector3 c) { return c.x > c.z * th; }) || all([&](Vector3 c) { return c.x < -c.z * th; }) ||
         all([&](Vector3 c) { return c.y > c.z * tv; }) || all([&](Vector3 c) { return c.y < -c.z * tv; });
}

TEST_F(CameraTest, ViewVolumeMadeOnceJudgesBoxesAsTheCornerByCornerRule) {
  // A turned and tilted camera with a short far plane, boxes of several sizes on a grid around it:
  // in view, beyond each side, straddling sides and across the volume's edges.
  Camera* cam = MakeCamera({3, 7, -5}, {35, -50, 10});
  cam->SetNearClipPlane(0.7f);
  cam->SetFarClipPlane(60);
  // Taken once the pose and both planes are set, then reused for the whole grid, while CanSee is
  // asked of the camera itself.
  const Camera::ViewVolume volume = cam->viewVolume();
  int seen = 0, culled = 0;
  for (float size : {0.3f, 4.1f, 23.7f})
    for (float x = -80.3f; x < 80; x += 9.7f)
      for (float y = -50.9f; y < 60; y += 11.3f)
        for (float z = -80.7f; z < 80; z += 9.1f) {
          const Bounds box({x, y, z}, {size, size * 0.6f, size * 1.3f});
          const bool visible = !OutsideCornerByCorner(*cam, box);
          ASSERT_EQ(volume.Sees(box), visible) << x << "," << y << "," << z << " size " << size;
          EXPECT_EQ(cam->CanSee(box), visible);
          (visible ? seen : culled)++;
        }
  // The grid has 17 x 10 x 18 positions in 3 sizes, 9180 boxes. These floors make sure both
  // answers occur often, as a volume with one constant answer could otherwise pass.
  EXPECT_GT(seen, 100);
  EXPECT_GT(culled, 1000);
}

TEST_F(CameraTest, BillboardLooksAlongTheMainCameraAfterTheUpdates) {
  Camera* cam = MakeCamera({0, 30, -30}, {45, 20, 0});
  auto* label = GameObject::Create("Label");
  label->AddComponent<BillboardFacing>();
  Frames(1);
  // The label takes the camera's own direction rather than pointing at its position. Up is
  // compared too, because forward alone would leave the roll unchecked.
  ExpectNear(label->transform()->forward(), cam->transform()->forward());
  ExpectNear(label->transform()->up(), cam->transform()->up());
  cam->transform()->SetEulerAngles({10, -60, 0});
  Frames(1);
  ExpectNear(label->transform()->forward(), cam->transform()->forward());
}

TEST_F(CameraTest, BillboardTurnsAgainAfterWhateverTurnedItOrTheCamera) {
  Camera* cam = MakeCamera({0, 30, -30}, {45, 20, 0});
  auto* sign = GameObject::Create("Sign");
  auto* label = GameObject::Create("Label");
  label->transform()->SetParent(sign->transform());
  label->AddComponent<BillboardFacing>();
  auto* other = MakeCamera({5, 5, 5}, {0, 0, 0});
  // This camera also has the main tag, so it stays inactive until the last case lets it take over.
  other->gameObject()->SetActive(false);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases run in order on the same objects and build on each other: the sign stays turned and
  // the camera stays under the rig.
  const Case cases[] = {
      {"nothing", [] {}},
      {"the sign under it turns", [sign] { sign->transform()->SetEulerAngles({0, 75, 10}); }},
      {"something turns the label itself", [label] { label->transform()->SetLocalEulerAngles({30, 0, 0}); }},
      {"the camera's parent moves it", [cam] {
         auto* rig = GameObject::Create("Rig");
         cam->transform()->SetParent(rig->transform());
         // Only the rig turns here; the camera's world rotation changes through its parent, and
         // the label has to notice that.
         rig->transform()->SetEulerAngles({0, -40, 0});
       }},
      {"another camera becomes the main one", [cam, other] {
         cam->gameObject()->SetActive(false);
         other->gameObject()->SetActive(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings the label in line with what the previous case left, so the second frame shows the
    // effect of this change alone.
    Frames(1);
    c.change();
    Frames(1);
    // Looked up after the change, since the last case replaces the main camera.
    const Transform* main = Camera::main()->transform();
    ExpectNear(label->transform()->forward(), main->forward());
    ExpectNear(label->transform()->up(), main->up());
  }
}

}  // namespace
}  // namespace eng::testing
