// The painter's lists of enabled renderers and the world bounds that renderers keep between changes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

class RendererRegistryTest : public EngineTest {};

std::vector<MeshRenderer*> Listed() {
  std::vector<MeshRenderer*> out;
  for (Component* c : MeshRenderer::Enabled().All()) out.push_back(static_cast<MeshRenderer*>(c));
  return out;
}

std::vector<MeshRenderer*> Found() {
  std::vector<MeshRenderer*> out;
  for (MeshRenderer* r : GameObject::FindObjectsOfType<MeshRenderer>())
    if (r->enabled()) out.push_back(r);
  return out;
}

TEST_F(RendererRegistryTest, ListsTheEnabledRenderersOfActiveObjectsInFindOrder) {
  auto* root = GameObject::Create("Root");
  std::vector<GameObject*> objects;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(GameObject::Create("R" + std::to_string(i), i % 2 ? root->transform() : nullptr));
    objects.back()->AddComponent<MeshRenderer>();
  }
  objects[1]->AddComponent<MeshRenderer>();  // a second one on the same object follows the first
  EXPECT_EQ(Listed(), Found());
  // Disabling, deactivating a parent, destroying and enabling again keep the lists equal and in order.
  objects[0]->GetComponent<MeshRenderer>()->SetEnabled(false);
  EXPECT_EQ(Listed(), Found());
  root->SetActive(false);
  EXPECT_EQ(Listed(), Found());
  EXPECT_EQ(Listed().size(), 2u);
  Destroy(objects[4]);
  EXPECT_EQ(Listed(), Found());
  root->SetActive(true);
  objects[0]->GetComponent<MeshRenderer>()->SetEnabled(true);
  EXPECT_EQ(Listed(), Found());
  Frames(1);  // destroyed objects are freed
  EXPECT_EQ(Listed(), Found());
  EXPECT_EQ(Listed().size(), 6u);

  auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
  ASSERT_EQ(Light::Enabled().All().size(), 1u);
  sun->SetEnabled(false);
  EXPECT_TRUE(Light::Enabled().All().empty());
}

TEST_F(RendererRegistryTest, BoundsFollowEveryChangeOfTheTransformsAboveAndOfTheMesh) {
  auto* parent = GameObject::Create("Parent");
  auto* child = GameObject::Create("Child", parent->transform());
  auto mesh = Mesh::Create("box");
  mesh->SetVertices({{-1, -1, -1}, {1, 1, 1}});
  child->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  auto* r = child->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->bounds().center, (Vector3{0, 0, 0}));
  parent->transform()->SetPosition({10, 0, 0});
  EXPECT_EQ(r->bounds().center, (Vector3{10, 0, 0}));
  child->transform()->SetLocalPosition({0, 5, 0});
  EXPECT_EQ(r->bounds().center, (Vector3{10, 5, 0}));
  parent->transform()->SetLocalScale({2, 2, 2});
  EXPECT_EQ(r->bounds().size(), (Vector3{4, 4, 4}));
  auto* other = GameObject::Create("Other");
  other->transform()->SetPosition({0, 100, 0});
  child->transform()->SetParent(other->transform(), false);
  EXPECT_EQ(r->bounds().center, (Vector3{0, 105, 0}));
  mesh->SetVertices({{-3, -1, -1}, {3, 1, 1}});
  EXPECT_EQ(r->bounds().size(), (Vector3{6, 2, 2}));
}

// The renderer draws the first live filter of its object: one destroyed is dropped at once, and after
// it is freed the renderer takes the filter added next, not whatever was made in its place.
TEST_F(RendererRegistryTest, TheFilterDrawnIsTheObjectsLiveOneAfterFiltersComeAndGo) {
  auto* go = GameObject::Create("Drawn");
  go->transform()->SetPosition({0, 7, 0});
  auto small = Mesh::Create("small");
  small->SetVertices({{-1, -1, -1}, {1, 1, 1}});
  auto large = Mesh::Create("large");
  large->SetVertices({{-4, -1, -1}, {4, 1, 1}});
  auto* first = go->AddComponent<MeshFilter>();
  first->SetSharedMesh(small);
  auto* r = go->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->filter(), first);
  EXPECT_EQ(r->bounds().size(), (Vector3{2, 2, 2}));

  Destroy(first);
  EXPECT_EQ(r->filter(), nullptr);
  EXPECT_EQ(r->bounds().size(), Vector3::zero());
  Frames(1);
  // Components of other kinds made after the free (one may take the freed place) are not filters.
  for (int i = 0; i < 8; ++i) go->AddComponent<Light>();
  EXPECT_EQ(r->filter(), nullptr);
  auto* second = go->AddComponent<MeshFilter>();
  second->SetSharedMesh(large);
  EXPECT_EQ(r->filter(), second);
  EXPECT_EQ(r->bounds().size(), (Vector3{8, 2, 2}));
  EXPECT_EQ(r->bounds().center, (Vector3{0, 7, 0}));
}

}  // namespace
}  // namespace eng::testing
