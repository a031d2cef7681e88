/*
 * Draws a scene twice with the same renderer, changes one thing between the two frames, and
 * compares the second frame with that of a newly made renderer. The list of changes supplies the
 * cases, each an action on the fixture with optional preparation before the first frame. Pixels
 * and drawing counts must both agree. The first picture must also differ from the later one,
 * except in the case that changes nothing, so a change without visible effect fails instead of
 * passing unnoticed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "tests/render/render_fixture.h"
#include "world/procedural_models.h"

namespace eng::testing {
namespace {
using render::PixelImage;
using render::RenderStats;

// A camera over a small scene of coloured slabs: two in view, some behind the camera or beside the view,
// one on an inactive object, one with its renderer off, one without a material, one without a filter. The
// painter keeps its culling walk from one frame to the next; whatever changes between the frames, the
// second must be drawn as a painter that never drew before draws it.
class KeptCullingTest : public RenderTest {
 public:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the scene
    // would still be built.
    if (IsSkipped()) return;
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<Camera>();
    camera->SetFarClipPlane(200);
    go->transform()->SetPosition({0, 20, -40});
    go->transform()->LookAt({0, 0, 0});
    auto* sun = GameObject::Create("Sun");
    sun->SetTag("MainLight");
    sun->transform()->SetRotation(Quaternion::Euler(50, -35, 0));
    sun->AddComponent<Light>();
    standard = Material::Create("Standard");
    holder = GameObject::Create("Holder");
    away = GameObject::Create("Away");
    // Behind the camera, which stands at z -40 and looks towards the origin. Slabs parented here
    // start out of view and come into it when this object alone is moved or scaled.
    away->transform()->SetPosition({0, 0, -100});
    seen = Slab("Seen", {-8, 0, 0}, Color(0.9f, 0.2f, 0.2f, 1), holder);
    Slab("Still", {0, 0, 16}, Color(0.6f, 0.6f, 0.6f, 1));
    behind = Slab("Behind", {0, 0, 0}, Color(0.2f, 0.9f, 0.2f, 1), away);
    beside = Slab("Beside", {90, 0, 10}, Color(0.2f, 0.2f, 0.9f, 1));
    inactive = Slab("Inactive", {8, 0, 0}, Color(0.9f, 0.9f, 0.2f, 1));
    inactive->SetActive(false);
    off = Slab("Off", {0, 0, 8}, Color(0.9f, 0.2f, 0.9f, 1));
    off->GetComponent<MeshRenderer>()->SetEnabled(false);
    bare = Slab("Bare", {0, 0, -8}, Color(0.2f, 0.9f, 0.9f, 1));
    // This slab, like the inactive one and the one with its renderer off, stands where the camera
    // looks, so giving it what it lacks is enough to change the picture.
    bare->GetComponent<MeshRenderer>()->SetSharedMaterial(nullptr);
    unfiltered = GameObject::Create("Unfiltered");
    unfiltered->transform()->SetPosition({8, 0, 8});
    unfiltered->AddComponent<MeshRenderer>()->SetSharedMaterial(standard);
  }

  GameObject* Slab(const char* name, Vector3 position, Color color, GameObject* parent = nullptr) {
    auto* go = GameObject::Create(name);
    // With false the slab keeps its local pose, so the position set next is relative to the
    // parent: "Behind" at local zero ends up at z -100.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<MeshFilter>()->SetSharedMesh(ProceduralModels::Slab({5, 5}, 2, color));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(standard);
    return go;
  }
  static MeshFilter* FilterOf(GameObject* go) { return go->GetComponent<MeshFilter>(); }
  static MeshRenderer* RendererOf(GameObject* go) { return go->GetComponent<MeshRenderer>(); }

  struct Frame {
    PixelImage image;
    // Held by value, so the numbers of the first frame stay as they were when the same renderer
    // draws again.
    RenderStats stats;
  };
  Frame Kept(const std::string& suffix) {
    // Has to come before the stats are read, as they belong to the renderer's latest frame. The
    // fixture's renderer is used for both frames, which is what lets it carry its walk over.
    PixelImage image = Render(540, 960, suffix);
    return {std::move(image), renderer().stats()};
  }
  // The frame drawn by a painter that has drawn nothing before.
  static Frame Fresh() {
    // Local to the call, so nothing can be carried over from an earlier frame. The target has the
    // same 540 by 960 size as in Kept, which Differ relies on when it compares pixel by pixel.
    render::FrameRenderer fresh;
    render::OffscreenTarget target(540, 960);
    target.Bind();
    fresh.Render(540, 960);
    return {target.ReadPixels(), fresh.stats()};
  }
  static int Differ(const PixelImage& a, const PixelImage& b) {
    int n = 0;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x) n += a.AtScreen(x, y) != b.AtScreen(x, y);
    return n;
  }

  Camera* camera = nullptr;
  MaterialPtr standard;
  GameObject *holder = nullptr, *away = nullptr, *seen = nullptr, *behind = nullptr, *beside = nullptr, *inactive = nullptr,
             *off = nullptr, *bare = nullptr, *unfiltered = nullptr;
};

struct Change {
  const char* what;
  std::function<void(KeptCullingTest&)> apply;
  std::function<void(KeptCullingTest&)> setUp = [](KeptCullingTest&) {};  // before the first frame
};

// The "nothing" entry must stay first, because the test treats index 0 as the case whose picture
// may not change. Any other entry has to alter the picture visibly, or its case fails.
std::vector<Change> Changes() {
  using T = KeptCullingTest;
  return {
      {"nothing", [](T&) {}},
      {"the camera turns", [](T& t) { t.camera->transform()->LookAt({0, 0, -100}); }},
      {"a slab moves out of view", [](T& t) { t.seen->transform()->SetLocalPosition({0, 0, -100}); }},
      {"a slab moves into view", [](T& t) { t.beside->transform()->SetPosition({4, 0, 4}); }},
      {"a parent moves a slab into view", [](T& t) { t.away->transform()->SetPosition({4, 0, 4}); }},
      {"a parent's scale reaches into view", [](T& t) { t.away->transform()->SetLocalScale({1, 1, 30}); }},
      {"a slab is moved under a parent in view", [](T& t) { t.behind->transform()->SetParent(t.holder->transform(), false); }},
      {"a slab is moved out from under its parent", [](T& t) { t.seen->transform()->SetParent(t.away->transform(), false); }},
      {"an object is switched off", [](T& t) { t.seen->SetActive(false); }},
      {"a parent is switched off", [](T& t) { t.holder->SetActive(false); }},
      {"an object is switched on", [](T& t) { t.inactive->SetActive(true); }},
      {"a renderer is disabled", [](T& t) { T::RendererOf(t.seen)->SetEnabled(false); }},
      {"a renderer is enabled", [](T& t) { T::RendererOf(t.off)->SetEnabled(true); }},
      {"a renderer loses its material", [](T& t) { T::RendererOf(t.seen)->SetSharedMaterial(nullptr); }},
      {"a renderer gets a material", [](T& t) { T::RendererOf(t.bare)->SetSharedMaterial(t.standard); }},
      {"a renderer gets its materials as a list", [](T& t) { T::RendererOf(t.bare)->SetSharedMaterials({t.standard}); }},
      {"a renderer gets another material", [](T& t) {
         auto red = Material::Create("Standard", "Red");
         red->SetColor("_Color", Color(1, 0, 0, 1));
         T::RendererOf(t.seen)->SetSharedMaterial(red);
       }},
      {"a slab beside the view gets a wide mesh", [](T& t) {
         T::FilterOf(t.beside)->SetSharedMesh(ProceduralModels::Slab({200, 5}, 2, Color(0.5f, 0.5f, 0.5f, 1)));
       }},
      {"a slab loses its mesh", [](T& t) { T::FilterOf(t.seen)->SetSharedMesh(nullptr); }},
      {"a mesh's vertices reach into view", [](T& t) {
         const MeshPtr& mesh = T::FilterOf(t.beside)->sharedMesh();
         std::vector<Vector3> wide = mesh->vertices();
         // Stretches the slab sideways about its own origin: a vertex at local x -2.5 goes to
         // -100, which for a slab standing at x 90 is world x -10.
         for (Vector3& v : wide) v.x *= 40;
         // The filter still holds the same mesh object, so the only sign of this change is in the
         // mesh itself.
         mesh->SetVertices(wide);
       }},
      {"a mesh is cleared", [](T& t) { T::FilterOf(t.seen)->sharedMesh()->Clear(); }},
      {"a layer is left out", [](T& t) { t.seen->SetLayer(8); }, [](T& t) { t.camera->SetCullingMask(~(1 << 8)); }},
      {"a layer is let in", [](T& t) { t.seen->SetLayer(0); },
       [](T& t) {
         // The mask has every bit set except bit 8, so the slab on layer 8 is missing from the
         // first frame and appears once it returns to layer 0.
         t.camera->SetCullingMask(~(1 << 8));
         t.seen->SetLayer(8);
       }},
      {"the camera's mask lets a layer in", [](T& t) { t.camera->SetCullingMask(~0); },
       [](T& t) {
         // Same start as the case before, but here the camera changes and the slab does not, so
         // watching the objects alone would miss it.
         t.camera->SetCullingMask(~(1 << 8));
         t.seen->SetLayer(8);
       }},
      {"a filter is added", [](T& t) {
         t.unfiltered->AddComponent<MeshFilter>()->SetSharedMesh(ProceduralModels::Slab({5, 5}, 2, Color(1, 1, 1, 1)));
       }},
      {"a filter is destroyed", [](T& t) { Destroy(T::FilterOf(t.seen)); }},
      {"a renderer is destroyed", [](T& t) { Destroy(T::RendererOf(t.seen)); }},
      {"an object is destroyed", [](T& t) { Destroy(t.seen); }},
      {"a parent is destroyed", [](T& t) { Destroy(t.holder); }},
      {"a slab is added in view", [](T& t) { t.Slab("Added", {4, 0, 4}, Color(1, 0.5f, 0, 1)); }},
      {"a slab is added and another destroyed", [](T& t) {
         // One slab goes and one comes, so a comparison of object counts would see no change. The
         // new one takes the same place in another colour, which is what the picture shows.
         Destroy(t.seen);
         t.Slab("Added", {-8, 0, 0}, Color(1, 0.5f, 0, 1), t.holder);
       }},
  };
}

class KeptCullingChangeTest : public KeptCullingTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(KeptCullingChangeTest, TheSecondFrameIsDrawnAsByAPainterThatNeverDrew) {
  // A copy, because the vector returned by Changes() is gone at the end of this line.
  const Change change = Changes()[GetParam()];
  change.setUp(*this);
  const Frame first = Kept(".first");
  ASSERT_GT(first.stats.meshesDrawn, 0);
  // Without something drawn and something culled in the first frame, there would be no culling
  // result worth keeping.
  ASSERT_GT(first.stats.meshesCulled, 0);
  change.apply(*this);
  const Frame kept = Kept(".kept");
  const Frame fresh = Fresh();
  EXPECT_EQ(Differ(kept.image, fresh.image), 0) << change.what;
  // A slab drawn needlessly outside the view leaves the pixels alike, so the counts are compared
  // as well.
  EXPECT_EQ(kept.stats.meshesDrawn, fresh.stats.meshesDrawn) << change.what;
  EXPECT_EQ(kept.stats.meshesCulled, fresh.stats.meshesCulled) << change.what;
  EXPECT_EQ(kept.stats.triangles, fresh.stats.triangles) << change.what;
  EXPECT_EQ(kept.stats.drawCalls, fresh.stats.drawCalls) << change.what;
  // Each change but the first changes what is drawn, so the case can tell a stale walk from a fresh one.
  if (GetParam() == 0)
    EXPECT_EQ(Differ(first.image, kept.image), 0);
  else
    EXPECT_GT(Differ(first.image, fresh.image), 0) << change.what;
}

// The range stops before the size, and it grows with the list, so a new entry in Changes() gets
// its own test without an edit here. Tests are numbered by index; the failure messages carry the
// description.
INSTANTIATE_TEST_SUITE_P(Changes, KeptCullingChangeTest, ::testing::Range<size_t>(0, Changes().size()));

}  // namespace
}  // namespace eng::testing
