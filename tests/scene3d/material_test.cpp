/*
 * Checks who owns a material: copies must not write through to their source, and a renderer asked
 * for its own material must stop sharing. Renderers first get a shared material, then material()
 * makes a private copy that later calls return. The last test looks renderers up by the shader of
 * their materials.
 */
#include <gtest/gtest.h>

#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, CopiesAreIndependentOfTheirSource) {
  Material source("Custom/TeamColorBuildingShader", "Brick");
  source.SetFloat("_whiteCoef", 0.5f);
  source.SetColor("_teamColor", Color::red());
  source.SetVector("_offset", {1, 2, 3, 4});
  source.SetTexture("_MainTex", "Textures/Brick");

  // Copy() and the copy constructor are both tried, and each result changes a different property,
  // so a leak into the source shows which of them caused it.
  MaterialPtr copy = source.Copy("Brick_copy");
  Material byValue = source;
  copy->SetColor("_teamColor", Color::blue());
  byValue.SetFloat("_whiteCoef", 1);

  EXPECT_EQ(copy->name(), "Brick_copy");
  EXPECT_EQ(copy->shader(), source.shader());
  EXPECT_EQ(copy->GetFloat("_whiteCoef"), 0.5f);
  EXPECT_EQ(copy->GetVector("_offset"), (Vector4{1, 2, 3, 4}));
  EXPECT_EQ(copy->GetTexture("_MainTex"), "Textures/Brick");
  EXPECT_EQ(source.GetColor("_teamColor"), Color::red());
  EXPECT_EQ(source.GetFloat("_whiteCoef"), 0.5f);
  EXPECT_EQ(byValue.GetFloat("_whiteCoef"), 1);
  // Missing properties read as zero.
  EXPECT_FALSE(source.HasProperty("_none"));
  EXPECT_EQ(source.GetFloat("_none"), 0);
  EXPECT_EQ(source.GetColor("_none"), Color::clear());
}

TEST_F(MaterialTest, RendererMaterialIsAnOwnCopyMadeOnce) {
  auto shared = Material::Create("Standard", "Wall");
  shared->SetFloat("_fillIntensity", 0.1f);
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  // The first access copies the shared material and puts the copy in its place, so
  // sharedMaterial() returns the copy from then on; b still holds the original.
  MaterialPtr own = a->material();
  own->SetFloat("_fillIntensity", 0.3f);
  EXPECT_EQ(own->name(), "Wall (Instance)");
  EXPECT_EQ(a->material(), own);  // made once
  EXPECT_EQ(a->sharedMaterial(), own);
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_EQ(shared->GetFloat("_fillIntensity"), 0.1f);

  // A material given with SetMaterial counts as the renderer's own.
  auto given = Material::Create("Standard", "Given");
  b->SetMaterial(given);
  EXPECT_EQ(b->material(), given);
  // A shared one set later is copied again on access.
  b->SetSharedMaterial(shared);
  EXPECT_NE(b->material(), shared);
  EXPECT_EQ(a->material()->GetFloat("_fillIntensity"), 0.3f);

  auto* empty = GameObject::Create("C")->AddComponent<MeshRenderer>();
  // Without a material there is nothing to copy, so the result is null.
  EXPECT_EQ(empty->material(), nullptr);
}

TEST_F(MaterialTest, AFreedCopysAddressReusedByASharedMaterialIsNotTakenForOwn) {
  // Both materials live in the same storage, one after the other, as an allocator may place them.
  alignas(Material) unsigned char storage[sizeof(Material)];
  // The deleter runs the destructor without freeing memory, as the storage is on the stack. Only
  // one material may live there at a time, so the previous one has to be released before the next
  // call.
  auto placed = [&storage](const char* name) {
    return MaterialPtr(new (storage) Material("Standard", name), [](Material* m) { m->~Material(); });
  };
  auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
  r->SetMaterial(placed("Own"));
  r->SetSharedMaterial(Material::Create("Standard", "Other"));  // the own one is freed
  // Sits at the address "Own" had. A renderer that knew its own material by address alone would
  // take this one for its copy, and the 0.9 written below would land in the shared material.
  MaterialPtr shared = placed("Shared");
  shared->SetFloat("_fillIntensity", 0.1f);
  r->SetSharedMaterial(shared);
  r->material()->SetFloat("_fillIntensity", 0.9f);
  EXPECT_EQ(shared->GetFloat("_fillIntensity"), 0.1f);
  EXPECT_EQ(r->material()->name(), "Shared (Instance)");
  // The renderer can outlive this function, so it must let go of the material before the stack
  // storage ends.
  r->SetSharedMaterial(nullptr);
  shared.reset();
}

TEST_F(MaterialTest, FindByShaderLooksAtEverySlotAndInactiveObjects) {
  auto team = Material::Create("Custom/TeamColorBuildingShader");
  auto elite = Material::Create("Custom/TeamColorElite");
  auto plain = Material::Create("Standard");
  auto* r1 = GameObject::Create("One")->AddComponent<MeshRenderer>();
  // The matching material is in the second slot, so a search of the first slot alone would miss
  // this renderer.
  r1->SetSharedMaterials({plain, team});
  auto* r2 = GameObject::Create("Two")->AddComponent<SpriteRenderer>();
  r2->SetSharedMaterial(team);
  r2->gameObject()->SetActive(false);
  GameObject::Create("Three")->AddComponent<MeshRenderer>()->SetSharedMaterial(elite);
  // The elite material is left out although its shader name starts alike: the name has to match in
  // full.
  EXPECT_EQ(Renderer::FindByShader("Custom/TeamColorBuildingShader"), (std::vector<Renderer*>{r1, r2}));
  EXPECT_TRUE(Renderer::FindByShader("Custom/None").empty());
}

}  // namespace
}  // namespace eng::testing
