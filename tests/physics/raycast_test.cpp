/*
 * Casts rays at boxes, meshes and planes whose hit distances can be worked out by hand, and checks
 * what the physics queries report. The box tests build their scene through one fixture helper that
 * returns the collider, so a hit can be compared by pointer or by object name. Most tables pair a
 * setup with its expected outcome and run through a single loop. The trigger switch is global
 * state, so the fixture puts it back after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/plane.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene3d/mesh_filter.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

class RaycastTest : public EngineTest {
 protected:
  // The layer test changes this static switch case by case and can stop early on a failed
  // assertion, so it is reset here rather than in the test body.
  void TearDown() override {
    Physics::queriesHitTriggers = true;
    EngineTest::TearDown();
  }
  // With no parent and unit scale the box reaches half its size to either side of the position:
  // centre y -0.5 with height 1 puts the top at y 0.
  static BoxCollider* Box(const char* name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
    auto* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
};

TEST_F(RaycastTest, FirstHitHonoursLayersTriggersDistanceAndAStartInside) {
  const int road = LayerMask::NameToLayer("Road");
  // It is on the default layer and not a trigger, yet no case expects it: a collider that contains
  // the ray's start is not reported.
  Box("Around", {0, 1, 0}, {1, 1, 1});                      // holds the ray's origin
  Box("Trigger", {0, 1, 5}, {2, 2, 2}, 0, true);            // front face at z 4
  Box("Wall", {0, 1, 10}, {4, 4, 1}, road);                 // front face at z 9.5
  // Its front face at z 1.5 is nearer than the other two boxes ahead, so it would win wherever the
  // mask includes its layer. Only the all-layers case expects that.
  Box("Hidden", {0, 1, 2}, {1, 1, 1}, LayerMask::kIgnoreRaycast);
  const Ray ray({0, 1, 0}, {0, 0, 1});
  using Q = QueryTriggerInteraction;
  struct Case {
    const char* what;
    int mask;
    Q triggers;
    bool globalTriggers;
    float maxDistance;
    const char* hit;  // null: no hit
    float distance;
  } cases[] = {
      {"triggers hit by default", Physics::DefaultRaycastLayers, Q::UseGlobal, true, Physics::Infinity, "Trigger", 4},
      {"triggers ignored", Physics::DefaultRaycastLayers, Q::Ignore, true, Physics::Infinity, "Wall", 9.5f},
      {"global switch off", Physics::DefaultRaycastLayers, Q::UseGlobal, false, Physics::Infinity, "Wall", 9.5f},
      {"collide overrides the switch", Physics::DefaultRaycastLayers, Q::Collide, false, Physics::Infinity, "Trigger", 4},
      {"default layer only", LayerMask::GetMask({"Default"}), Q::Ignore, true, Physics::Infinity, nullptr, 0},
      {"road only", LayerMask::GetMask({"Road"}), Q::Collide, true, Physics::Infinity, "Wall", 9.5f},
      {"road beyond reach", LayerMask::GetMask({"Road"}), Q::Collide, true, 9, nullptr, 0},
      {"all layers reach ignore-raycast", Physics::AllLayers, Q::Ignore, true, Physics::Infinity, "Hidden", 1.5f},
  };
  for (const auto& c : cases) {
    // Must be set before the query, since the UseGlobal cases depend on it.
    Physics::queriesHitTriggers = c.globalTriggers;
    RaycastHit hit;
    bool found = Physics::Raycast(ray, hit, c.maxDistance, c.mask, c.triggers);
    // Stops the test on a mismatch, because the checks below dereference the collider of a hit.
    ASSERT_EQ(found, c.hit != nullptr) << c.what;
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.hit) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    // The ray starts at z 0 and runs along +z with unit length, so the z of the hit point equals
    // the distance.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-4f) << c.what;
    EXPECT_EQ(hit.normal, (Vector3{0, 0, -1})) << c.what;
    EXPECT_EQ(hit.transform(), hit.collider->transform());
  }
}

TEST_F(RaycastTest, RaycastAllIsSortedAndSkipsDisabledColliders) {
  // From y 10 downwards the tops lie at 5.5 for the roof, 0.5 for the road and 0 for the ground,
  // giving distances 3.5, 9.5 and 10. The boxes are created in the opposite order, so creation
  // order cannot pass for sorting.
  auto* ground = Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
  auto* road = Box("Road", {0, 0.25f, 0}, {4, 0.5f, 4}, LayerMask::NameToLayer("Road"));
  road->gameObject()->SetTag("Road");
  auto* roof = Box("Roof", {0, 6, 0}, {2, 1, 2});
  auto hits = Physics::RaycastAll(Ray({0, 10, 0}, {0, -1, 0}), 20, Physics::AllLayers, QueryTriggerInteraction::Ignore);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, roof);
  EXPECT_EQ(hits[1].collider, road);
  EXPECT_TRUE(hits[1].collider->gameObject()->CompareTag("Road"));
  EXPECT_EQ(hits[2].collider, ground);
  EXPECT_NEAR(hits[2].distance, 10, 1e-4f);
  EXPECT_EQ(hits[2].normal, (Vector3{0, 1, 0}));

  // A disabled component, an inactive object and a destroyed object must each have dropped out by
  // the very next query.
  roof->SetEnabled(false);
  road->gameObject()->SetActive(false);
  Destroy(ground->gameObject());
  EXPECT_TRUE(Physics::RaycastAll(Ray({0, 10, 0}, {0, -1, 0})).empty());
}

TEST_F(RaycastTest, RotatedAndScaledBoxesAreHitOnTheirOwnFaces) {
  auto* box = Box("Diamond", {0, 0, 20}, {1, 1, 1});
  // Scaled to side 2 and turned by 45 degrees, the cube points an edge at the ray. Half its
  // diagonal is about 1.414, so the hit comes at 18.586 instead of the 19 of an unturned cube, and
  // a ray at x 1.5 passes by.
  box->transform()->SetEulerAngles({0, 45, 0});
  box->transform()->SetLocalScale({2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_NEAR(hit.distance, 20 - std::sqrt(2.0f), 1e-3f);
  // A ray passing beside the corner misses.
  EXPECT_FALSE(Physics::Raycast(Ray({1.5f, 0, 0}, {0, 0, 1})));
  // A reach of 18 ends about 0.586 short of the edge.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 18));
}

TEST_F(RaycastTest, CollidersChangedAfterAQueryAreFoundWhereTheyAreNow) {
  struct Case {
    const char* name;
    std::function<void(BoxCollider&)> change;
    Vector3 now;  // the box's centre after the change
  };
  // The box starts at local z 5 under a parent at the origin. Scaling the parent by 3 moves its
  // centre to z 15 and stretches it over z 12 to 18, which leaves z 5 free. Reparenting with false
  // keeps the local offset, so it lands at x 10 under the new parent.
  const std::vector<Case> cases = {
      {"moved", [](BoxCollider& b) { b.transform()->SetPosition({10, 0, 5}); }, {10, 0, 5}},
      {"parent moved", [](BoxCollider& b) { b.transform()->parent()->SetPosition({10, 0, 0}); }, {10, 0, 5}},
      {"centre moved", [](BoxCollider& b) { b.SetCenter({10, 0, 0}); }, {10, 0, 5}},
      {"parent scaled", [](BoxCollider& b) { b.transform()->parent()->SetLocalScale({1, 1, 3}); }, {0, 0, 15}},
      {"reparented", [](BoxCollider& b) { b.transform()->SetParent(GameObject::Find("Elsewhere")->transform(), false); },
       {10, 0, 5}},
  };
  const Ray before({0, 10, 5}, {0, -1, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::ResetForTests();
    GameObject::Create("Elsewhere")->transform()->SetPosition({10, 0, 0});
    auto* parent = GameObject::Create("Parent");
    auto* box = Box("Box", {0, 0, 5}, {2, 2, 2});
    box->transform()->SetParent(parent->transform());
    const Ray after({c.now.x, 10, c.now.z}, {0, -1, 0});
    // These queries come before the change on purpose: positions remembered from them would make
    // the later checks fail.
    ASSERT_TRUE(Physics::Raycast(before, 20));
    ASSERT_FALSE(Physics::Raycast(after, 20));
    c.change(*box);
    EXPECT_FALSE(Physics::Raycast(before, 20));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(after, hit, 20));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.point.y, 1, 1e-4f);
  }
}

TEST_F(RaycastTest, MeshColliderUsesTheMeshFilterBounds) {
  auto* go = GameObject::Create("Street");
  auto mesh = Mesh::Create("quad");
  mesh->SetVertices({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  go->transform()->SetPosition({0, 2, 0});
  // No mesh is set on the collider itself; it must take the one from the MeshFilter on the same
  // object.
  auto* collider = go->AddComponent<MeshCollider>();
  EXPECT_EQ(collider->sharedMesh(), mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({3, 10, 3}, {0, -1, 0}), hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-4f);
  // The quad covers x from -5 to 5, so x 6 is outside.
  EXPECT_FALSE(Physics::Raycast(Ray({6, 10, 0}, {0, -1, 0})));
  EXPECT_EQ(collider->bounds().center, (Vector3{0, 2, 0}));
}

TEST_F(RaycastTest, PlaneRaycastMeetsOnlyPlanesInFront) {
  // The plane is y = 1. From y 5 the diagonal ray drops 4 units at 45 degrees and so travels 4
  // times the root of 2, which also requires its direction to be normalised.
  Plane ground(Vector3::up(), Vector3{0, 1, 0});
  struct Case {
    Ray ray;
    bool hit;
    float enter;
  } cases[] = {
      {Ray({0, 11, 0}, {0, -1, 0}), true, 10},
      {Ray({0, 5, 0}, {0, -1, 1}), true, 4 * std::sqrt(2.0f)},
      {Ray({0, 5, 0}, {0, 1, 0}), false, -4},
      {Ray({0, 5, 0}, {1, 0, 0}), false, 0},
  };
  for (const auto& c : cases) {
    // The odd start value shows that enter is written on a miss too: -4 for a plane behind the
    // ray, 0 for a parallel one.
    float enter = 99;
    EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
    EXPECT_NEAR(enter, c.enter, 1e-4f);
  }
}

TEST_F(RaycastTest, LayerNamesAndMasks) {
  struct Case {
    const char* name;
    int layer;
  } cases[] = {{"Default", 0}, {"Ignore Raycast", 2}, {"UI", 5}, {"Road", 8}, {"Nope", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    if (c.layer >= 0) {
      EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
  }
  // The unknown name adds no bit, so the mask is 1 + 256 = 257.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Road", "Nope"}), (1 << 0) | (1 << 8));
  EXPECT_EQ(LayerMask::LayerToName(31), "");
}

}  // namespace
}  // namespace eng::testing
