// Ray queries over the collider index give what a walk over every enabled collider gives, through the
// changes that could leave the index behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider_index.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

constexpr float kCell = ColliderIndex::kCellSize;

// The walk over Collider::All() that the index stands in for.
std::vector<RaycastHit> WalkAll(const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction triggers) {
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
  std::vector<RaycastHit> hits;
  for (Collider* c : Collider::All()) {
    if (!c->IsAlive() || (c->isTrigger() && !hitTriggers) || !LayerMask::Contains(mask, c->layer())) continue;
    RaycastHit hit;
    if (c->MayHit(ray, maxDistance) && c->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool WalkNearest(const Ray& ray, RaycastHit& hit, float maxDistance, int mask, QueryTriggerInteraction triggers) {
  bool found = false;
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
  for (Collider* c : Collider::All()) {
    if (!c->IsAlive() || (c->isTrigger() && !hitTriggers) || !LayerMask::Contains(mask, c->layer())) continue;
    RaycastHit h;
    if (c->MayHit(ray, maxDistance) && c->Raycast(ray, h, maxDistance) && (!found || h.distance < hit.distance)) {
      hit = h;
      found = true;
    }
  }
  return found;
}

std::string Describe(const RaycastHit& h) {
  return h.collider->gameObject()->name() + " at " + std::to_string(h.distance) + " (" + std::to_string(h.point.x) + ", " +
         std::to_string(h.point.y) + ", " + std::to_string(h.point.z) + ")";
}

std::string Describe(const std::vector<RaycastHit>& hits) {
  std::string out;
  for (const auto& h : hits) out += Describe(h) + "; ";
  return out;
}

bool Same(const RaycastHit& a, const RaycastHit& b) {
  return a.collider == b.collider && a.distance == b.distance && a.point == b.point && a.normal == b.normal;
}

class ColliderIndexTest : public EngineTest {
 protected:
  void TearDown() override {
    Physics::queriesHitTriggers = true;
    EngineTest::TearDown();
  }

  static BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }

  // Rays that start on cell edges and between them, run along the edges and across them, straight down and
  // up, at slopes, from far outside the boxes, short and without end.
  static std::vector<Ray> Rays() {
    std::vector<Ray> rays;
    const std::vector<Vector3> directions = {{0, -1, 0}, {0, 1, 0},   {1, 0, 0},     {-1, 0, 0},  {0, 0, 1},
                                             {0, 0, -1}, {1, -1, 1},  {-1, -0.2f, 3}, {5, -1, -2}, {0.001f, -1, 0},
                                             {1, 0, 1},  {-1, 0, -1}, {1, -0.05f, 0}};
    for (float x : {-40.0f, -16.0f, 0.0f, 0.5f, 7.99f, 16.0f, 32.0f, 47.0f})
      for (float z : {-16.0f, 0.0f, 3.0f, 16.0f, 40.0f})
        for (size_t d = 0; d < directions.size(); ++d) {
          const float y = d == 1 ? -5.0f : d >= 2 && d <= 5 ? 0.5f : 20.0f;
          rays.emplace_back(Vector3{x, y, z}, directions[d]);
        }
    rays.emplace_back(Vector3{-5000, 30, 8}, Vector3{1, -0.006f, 0});
    rays.emplace_back(Vector3{16, 1e4f, 16}, Vector3{0, -1, 0});
    rays.emplace_back(Vector3{3000, 0.5f, 3000}, Vector3{-1, 0, -1});
    return rays;
  }

  // Every ray, every reach, a few masks and trigger modes: the index answers as the walk does.
  static void ExpectSameAsWalk(const std::string& state) {
    const int road = LayerMask::NameToLayer("Road");
    struct Filter {
      int mask;
      QueryTriggerInteraction triggers;
    };
    const std::vector<Filter> filters = {{Physics::AllLayers, QueryTriggerInteraction::UseGlobal},
                                         {LayerMask::Bit(road), QueryTriggerInteraction::Ignore}};
    const std::vector<float> reaches = {Physics::Infinity, 6, 1e6f};
    int compared = 0, hit = 0;
    for (const Ray& ray : Rays())
      for (const Filter& filter : filters)
        for (float reach : reaches) {
            const int mask = filter.mask;
            const QueryTriggerInteraction triggers = filter.triggers;
            const auto expected = WalkAll(ray, reach, mask, triggers);
            const auto actual = Physics::RaycastAll(ray, reach, mask, triggers);
            const std::string where = state + ": ray from (" + std::to_string(ray.origin.x) + ", " +
                                      std::to_string(ray.origin.y) + ", " + std::to_string(ray.origin.z) + ") along (" +
                                      std::to_string(ray.direction.x) + ", " + std::to_string(ray.direction.y) + ", " +
                                      std::to_string(ray.direction.z) + ") reach " + std::to_string(reach) + " mask " +
                                      std::to_string(mask);
            bool same = expected.size() == actual.size();
            for (size_t i = 0; same && i < expected.size(); ++i) same = Same(expected[i], actual[i]);
            ASSERT_TRUE(same) << where << "\n walk:  " << Describe(expected) << "\n index: " << Describe(actual);
            RaycastHit walkHit, indexHit;
            const bool walkFound = WalkNearest(ray, walkHit, reach, mask, triggers);
            ASSERT_EQ(Physics::Raycast(ray, indexHit, reach, mask, triggers), walkFound) << where;
            if (walkFound) {
              ASSERT_TRUE(Same(walkHit, indexHit)) << where << "\n walk:  " << Describe(walkHit) << "\n index: " << Describe(indexHit);
            }
            ++compared;
            hit += walkFound;
          }
    // The scene is hit often enough for the comparison to mean something.
    EXPECT_GT(hit, compared / 20) << state;
  }
};

TEST_F(ColliderIndexTest, QueriesAnswerAsAWalkOverEveryColliderThroughChanges) {
  const int road = LayerMask::NameToLayer("Road");
  // Boxes on cell edges, inside one cell, over many cells, over more cells than the index bins, two with the
  // same top (equal distances: the one enabled first comes first), a trigger, a child of a moved parent.
  auto* district = GameObject::Create("District");
  BoxCollider* edge = Box("OnEdge", {kCell, 0, kCell}, {2, 2, 2});
  BoxCollider* inside = Box("Inside", {8, 0, 8}, {4, 1, 4});
  BoxCollider* flush = Box("FlushWithEdge", {kCell - 2, 0, 3}, {4, 1, 4});  // its +x face lies on x = 16
  BoxCollider* road1 = Box("Road", {24, -0.25f, 0}, {8, 0.5f, 100}, district->transform());
  road1->gameObject()->SetLayer(road);
  BoxCollider* twinA = Box("TwinA", {47, 0.5f, 16}, {6, 1, 6});
  BoxCollider* twinB = Box("TwinB", {47, 0.5f, 16}, {4, 1, 4});
  BoxCollider* ground = Box("Ground", {0, -1, 0}, {2000, 1, 2000});
  BoxCollider* trigger = Box("Trigger", {0, 2, 0}, {3, 3, 3});
  trigger->SetIsTrigger(true);
  BoxCollider* child = Box("Child", {32, 1, 40}, {2, 2, 2}, district->transform());
  // Turned a right angle: its world face on the cell edge x = 16 comes out of rounding.
  auto* turner = GameObject::Create("Turner");
  turner->transform()->SetPosition({kCell, 0, 0});
  turner->transform()->SetEulerAngles({0, 90, 0});
  auto* turned = Box("TurnedOnEdge", {0, 0, 0}, {2, 2, 4}, turner->transform());
  turned->transform()->SetLocalPosition({0, 0, 2});
  auto* meshObject = GameObject::Create("MeshBox");
  meshObject->transform()->SetPosition({-16, 0, 16});
  auto mesh = Mesh::Create("box");
  mesh->SetVertices({{-1, -1, -1}, {1, 1, 1}});
  meshObject->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  auto* elsewhere = GameObject::Create("Elsewhere");
  elsewhere->transform()->SetPosition({-30, 0, -20});
  elsewhere->transform()->SetLocalScale({2, 1, 2});
  // Two colliders on one object two levels below the one that moves, beside a sibling without one.
  auto* block = GameObject::Create("Block");
  auto* lot = GameObject::Create("Lot", block->transform());
  GameObject::Create("Lamp", lot->transform())->transform()->SetLocalPosition({1, 0, 1});
  BoxCollider* wall = Box("Wall", {-20, 0, -40}, {6, 3, 1}, lot->transform());
  wall->gameObject()->AddComponent<BoxCollider>()->SetSize({1, 3, 6});

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"as built", [] {}},
      {"the twin enabled first binned again after the other (a query between its moves)", [&] {
         twinA->transform()->SetPosition({-100, 0.5f, -100});
         Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}));
         twinA->transform()->SetPosition({47, 0.5f, 16});
       }},
      {"moved into the next cell", [&] { inside->transform()->SetPosition({kCell + 3, 0, 8}); }},
      {"moved back and a frame later", [&] {
         inside->transform()->SetPosition({8, 0, 8});
         Frames(1);
       }},
      {"parent moved", [&] { district->transform()->SetPosition({-7, 0, 5}); }},
      {"two levels above two colliders on one object moved and turned", [&] {
         block->transform()->SetPosition({kCell, 0, 2 * kCell});
         block->transform()->SetEulerAngles({0, 45, 0});
       }},
      {"moved, then destroyed and freed before a query", [&] {
         auto* passing = Box("Passing", {40, 0, -8}, {2, 2, 2});
         Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}));
         passing->transform()->SetPosition({41, 0, -8});
         lot->transform()->SetLocalPosition({3, 0, 0});
         Destroy(passing->gameObject());
         Frames(1);
       }},
      {"parent scaled", [&] { district->transform()->SetLocalScale({3, 1, 0.5f}); }},
      {"parent turned", [&] { district->transform()->SetEulerAngles({0, 30, 0}); }},
      {"turned in place by a right angle (same world box, other faces)", [&] { inside->transform()->SetEulerAngles({90, 0, 0}); }},
      {"reparented keeping the world place", [&] { child->transform()->SetParent(elsewhere->transform()); }},
      {"reparented to a local place", [&] { edge->transform()->SetParent(elsewhere->transform(), false); }},
      {"moved under its new parent", [&] { elsewhere->transform()->SetPosition({12, 0, -12}); }},
      {"centre and size changed", [&] {
         flush->SetCenter({0, 0, 20});
         flush->SetSize({40, 1, 1});
       }},
      {"mesh changed under its collider", [&] { mesh->SetVertices({{-20, -1, -1}, {20, 3, 1}}); }},
      {"disabled", [&] { twinA->SetEnabled(false); }},
      {"enabled again, now after its twin", [&] { twinA->SetEnabled(true); }},
      {"object deactivated", [&] { twinB->gameObject()->SetActive(false); }},
      {"object active again", [&] { twinB->gameObject()->SetActive(true); }},
      {"parent deactivated", [&] { district->SetActive(false); }},
      {"moved while inactive, then active", [&] {
         district->transform()->SetPosition({20, 0, 20});
         district->SetActive(true);
       }},
      {"layer changed", [&] {
         road1->gameObject()->SetLayer(LayerMask::kDefault);
         trigger->gameObject()->SetLayer(road);
       }},
      {"trigger flag and the global switch", [&] {
         trigger->SetIsTrigger(false);
         inside->SetIsTrigger(true);
         Physics::queriesHitTriggers = false;
       }},
      {"destroyed", [&] { Destroy(twinB->gameObject()); }},
      {"destroyed and freed", [&] {
         Destroy(district);
         Frames(1);
       }},
      {"the wide box shrinks to a few cells", [&] { ground->SetSize({30, 1, 30}); }},
      {"a box the size of the area moves far away", [&] { ground->transform()->SetPosition({1e5f, 0, -1e5f}); }},
      {"one added late", [&] { Box("Late", {kCell * 2, 0, 0}, {kCell * 3, 2, 1}); }},
  };
  for (const Step& step : steps) {
    step.change();
    ExpectSameAsWalk(step.what);
    if (HasFatalFailure()) return;
  }
}

TEST_F(ColliderIndexTest, ChangeStampMovesWithEveryChangeQueriesCanSee) {
  auto* parent = GameObject::Create("Parent");
  BoxCollider* box = Box("Box", {0, 0, 0}, {2, 2, 2}, parent->transform());
  auto* bystander = GameObject::Create("Bystander");
  GameObject::Create("Leaf", box->transform());
  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves;
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, false},
      {"a frame", [] { Frames(1); }, false},
      {"an object without a collider moves", [&] { bystander->transform()->SetPosition({5, 0, 0}); }, false},
      {"a child below the collider moves", [&] { box->transform()->GetChild(0)->SetPosition({5, 0, 0}); }, false},
      {"the collider's object moves", [&] { box->transform()->SetPosition({1, 0, 0}); }, true},
      {"its parent turns", [&] { parent->transform()->SetEulerAngles({0, 90, 0}); }, true},
      {"a layer changes", [&] { bystander->SetLayer(3); }, true},
      {"a layer is set to what it is", [&] { bystander->SetLayer(3); }, false},
      {"the size changes", [&] { box->SetSize({3, 3, 3}); }, true},
      {"the trigger flag", [&] { box->SetIsTrigger(true); }, true},
      {"the global trigger switch", [] { Physics::queriesHitTriggers = false; }, true},
      {"disabled", [&] { box->SetEnabled(false); }, true},
      {"moved while disabled", [&] { box->transform()->SetPosition({9, 0, 0}); }, false},
      {"enabled", [&] { box->SetEnabled(true); }, true},
      {"reparented", [&] { box->transform()->SetParent(bystander->transform()); }, true},
      {"its old parent moves", [&] { parent->transform()->SetPosition({0, 4, 0}); }, false},
      {"its new parent moves", [&] { bystander->transform()->SetPosition({0, 4, 0}); }, true},
      {"destroyed", [&] { Destroy(box->gameObject()); }, true},
      {"its old parent moves after the end of the frame", [&] {
         Frames(1);
         const uint64_t before = Physics::changeStamp();
         bystander->transform()->SetPosition({0, 8, 0});
         EXPECT_EQ(Physics::changeStamp(), before);
       },
       false},
  };
  for (const Case& c : cases) {
    const uint64_t before = Physics::changeStamp();
    c.change();
    if (c.moves)
      EXPECT_GT(Physics::changeStamp(), before) << c.what;
    else
      EXPECT_EQ(Physics::changeStamp(), before) << c.what;
  }
}

}  // namespace
}  // namespace eng::testing
