/*
 * Checks that building parts left out because other buildings hide them could not have been seen.
 * The first tests work on geometry alone: City places the meshes of a street, Occluders names the
 * hidden index ranges for an eye, and rays cast with Hit confirm that another building stands in
 * the way. The later tests draw the same street and compare pixels, first with and without runs,
 * then after a change between two frames. Street gives both groups the same buildings in the same
 * order, so a building's index means the same throughout.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/mat4.h"
#include "engine/render/occluders.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/render_settings.h"
#include "tests/render/render_fixture.h"
#include "tests/shielded_runs/test_geometry.h"
#include "world/city_shaders.h"
#include "world/procedural_models.h"

namespace eng::testing {
namespace {
using render::Mat4;
using render::Occluders;
using render::PixelImage;
using render::Sight;

// One building to be placed; yaw is in degrees about the vertical axis.
struct Placed {
  BuildingShape shape;
  Vector3 position;
  float yaw = 0;
  Vector3 scale{1, 1, 1};
};

// Four rows of four buildings 20 apart, low and tall, turned a quarter or not; one turned 37 degrees and one
// stretched, as a street of the city seen from the game's camera.
std::vector<Placed> Street() {
  const BuildingShape shapes[] = {Shape({10, 10}, 6.4f, 2, RoofKind::Flat), Shape({14, 12}, 22.4f, 7, RoofKind::Gable),
                                  Shape({12, 14}, 12.8f, 4, RoofKind::Pyramid), Shape({12, 10}, 16, 5, RoofKind::Flat)};
  std::vector<Placed> out;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      Placed p;
      // The shape sequence shifts from row to row: row 0 takes shapes 0, 1, 2, 3 and row 1 takes
      // 3, 0, 1, 2. So building 1 is 22.4 high and building 5 behind it only 6.4.
      p.shape = shapes[(row * 3 + column) % 4];
      // The index is row * 4 + column, so building 5 stands at (-10, 0, 20) and building 10 at
      // (10, 0, 40). Tests address buildings by these indices.
      p.position = {-30 + 20.0f * static_cast<float>(column), 0, 20.0f * static_cast<float>(row)};
      p.yaw = 90.0f * static_cast<float>((row + column) % 4);
      out.push_back(p);
    }
  out[5].yaw = 37;
  out[10].scale = {1.3f, 0.8f, 1};
  return out;
}

// The sight and view-projection a painter makes for this camera at 540 by 960.
std::pair<Sight, Mat4> SightOf(Camera& camera) {
  // The size has to be set first, because the aspect read below follows from it.
  camera.SetPixelSize(540, 960);
  // The tangent of the angle between the view axis and a corner of the image; dividing by 360
  // halves the field of view while turning it into radians. With 60 degrees and an aspect of
  // 0.5625 it is 0.577 * 1.147, about 0.66.
  const float tanEdge = std::tan(camera.fieldOfView() * 3.14159265f / 360) * std::sqrt(1 + camera.aspect() * camera.aspect());
  // The last value is the cosine of that corner angle, about 0.83 in the example. Away from the
  // axis a point at a given distance has less depth, and this is the smallest ratio of the two
  // within the image.
  Sight sight{camera.transform()->position(), camera.nearClipPlane(), camera.farClipPlane(), 1 / std::sqrt(1 + tanEdge * tanEdge)};
  Mat4 vp = Mat4::Perspective(camera.fieldOfView(), camera.aspect(), camera.nearClipPlane(), camera.farClipPlane()) * Mat4::View(camera);
  return {sight, vp};
}

// A street's buildings with their meshes and model matrices, and the world triangles outside their runs.
struct City {
  // The three lists run in parallel: entry i of each belongs to building i.
  std::vector<MeshPtr> meshes;
  std::vector<Mat4> models;
  // Runs are excluded because they may themselves be left out of the drawing, so they cannot count
  // as what hides something else.
  std::vector<std::vector<std::array<Vector3, 3>>> solid;

  explicit City(const std::vector<Placed>& placed) {
    for (const Placed& p : placed) {
      meshes.push_back(ProceduralModels::Building(p.shape));
      models.push_back(Mat4::TRS(p.position, Quaternion::Euler(0, p.yaw, 0), p.scale));
      const Mesh& m = *meshes.back();
      std::vector<std::array<Vector3, 3>> tris;
      for (size_t i = 0; i + 2 < m.triangles().size(); i += 3) {
        bool inRun = false;
        // Testing the first index is enough, since a run holds whole triangles only.
        for (const ShieldedRun& r : m.shieldedRuns()) inRun = inRun || (i >= static_cast<size_t>(r.first) && i < static_cast<size_t>(r.first + r.count));
        if (inRun) continue;
        std::array<Vector3, 3> t;
        // The corners are stored in world space, so rays from a world-space eye can be tested
        // against them directly.
        for (size_t k = 0; k < 3; ++k) t[k] = models.back().MultiplyPoint(m.vertices()[static_cast<size_t>(m.triangles()[i + k])]);
        tris.push_back(t);
      }
      solid.push_back(tris);
    }
  }
  Bounds WorldBounds(size_t i) const {
    const Bounds& b = meshes[i]->bounds();
    // Starts as a box of no size at a real corner; starting at the origin would stretch the bounds
    // of a distant building.
    Bounds out(models[i].MultiplyPoint(b.min()), Vector3::zero());
    // Each bit of k picks the maximum on one axis: k = 5 gives maximum x, minimum y, maximum z.
    // All eight corners are needed because after a turn any of them can be the outermost.
    for (int k = 0; k < 8; ++k)
      out.Encapsulate(models[i].MultiplyPoint({k & 1 ? b.max().x : b.min().x, k & 2 ? b.max().y : b.min().y, k & 4 ? b.max().z : b.min().z}));
    return out;
  }
  // What the boxes of the others hide of each building's runs, as ranges of triangle indices.
  std::vector<std::vector<std::pair<int, int>>> Hidden(const Sight& sight, const Mat4& vp) const {
    Occluders occluders;
    occluders.Begin(sight, vp);
    // Every building is added before the first question, since a later one may hide an earlier
    // one. The address of the meshes entry is the key that tells a building from the others, so
    // Hidden below must be given the same address.
    for (size_t i = 0; i < meshes.size(); ++i) occluders.Add(&meshes[i], *meshes[i], models[i], WorldBounds(i));
    std::vector<std::vector<std::pair<int, int>>> out(meshes.size());
    // The ranges of all runs of building i are gathered in the one list out[i].
    for (size_t i = 0; i < meshes.size(); ++i)
      for (size_t r = 0; r < meshes[i]->shieldedRuns().size(); ++r) occluders.Hidden(&meshes[i], *meshes[i], r, models[i], out[i]);
    return out;
  }
};

class OccludersTest : public RenderTest {
 protected:
  Camera* MakeCamera(Vector3 eye, Vector3 target, float near = 0.3f) {
    auto* go = GameObject::Create("Main Camera");
    Camera* camera = go->AddComponent<Camera>();
    // Far enough for the whole street: from the most distant eye, (-25, 150, -200), the building
    // at (30, 0, 60) is about 305 away.
    camera->SetFarClipPlane(400);
    camera->SetNearClipPlane(near);
    go->transform()->SetPosition(eye);
    // The direction depends on where the camera stands, so the position is set first.
    go->transform()->LookAt(target);
    return camera;
  }
};

// From eyes high and low, near and far, ahead of the street and beside it: every sight line to a point of a
// part left out meets a triangle of another building first, outside the runs, at least the slack nearer.
TEST_F(OccludersTest, EverySightLineToAHiddenPartMeetsAnotherBuildingFirst) {
  const City city(Street());
  struct View {
    Vector3 eye, target;
  };
  const View views[] = {{{10, 60, -70}, {10, 0, 20}},  {{0, 25, -60}, {0, 5, 40}}, {{-80, 12, 30}, {0, 4, 30}},
                        {{5, 3, -15}, {0, 6, 40}},     {{90, 40, 90}, {0, 0, 20}}, {{-25, 150, -200}, {0, 0, 30}}};
  int hidden = 0;
  for (const View& view : views) {
    auto [sight, vp] = SightOf(*MakeCamera(view.eye, view.target));
    const auto found = city.Hidden(sight, vp);
    for (size_t i = 0; i < found.size(); ++i) {
      const Mesh& m = *city.meshes[i];
      for (auto [begin, end] : found[i]) {
        ASSERT_LT(begin, end);
        // The range counts triangle indices, not triangles, hence the step of three.
        for (int t = begin; t < end; t += 3) {
          ++hidden;
          Vector3 c[3];
          for (int k = 0; k < 3; ++k) c[k] = city.models[i].MultiplyPoint(m.vertices()[static_cast<size_t>(m.triangles()[static_cast<size_t>(t + k)])]);
          // The three corners and one inner point, whose weights add up to 1 and so keep it in the
          // triangle's plane.
          for (Vector3 p : {c[0], c[1], c[2], c[0] * 0.2f + c[1] * 0.3f + c[2] * 0.5f}) {
            const float far = (p - sight.eye).magnitude();
            // Of length 1, so that the distances from Hit compare directly with far.
            const Vector3 direction = (p - sight.eye) / far;
            // Stays infinite if no other building is met, which makes the assertion below fail.
            float nearest = INFINITY;
            for (size_t j = 0; j < city.solid.size(); ++j)
              if (j != i)
                for (const auto& k : city.solid[j])
                  if (auto d = Hit(sight.eye, direction, k[0], k[1], k[2])) nearest = std::min(nearest, *d);
            // The factor 0.99 leaves room for rounding in the ray arithmetic; the rest of the
            // slack is still demanded.
            ASSERT_LE(nearest, far - Occluders::kSlack * 0.99f)
                << "eye (" << view.eye.x << ", " << view.eye.y << ", " << view.eye.z << ") sees triangle " << t << " of building " << i;
          }
        }
      }
    }
  }
  // Not a test of nothing: the street hides many windows from these eyes.
  EXPECT_GT(hidden, 300);
}

// Two buildings on one line: a tall one in front of a low one. Where the tall one cannot stand between the eye
// and every point of a part, nothing is left out.
TEST_F(OccludersTest, NothingIsHiddenWhereTheBoxCannotStandInFront) {
  // The tall building fills z from -6 to 6 and the low one z from 14 to 26, which places each eye
  // in the table below.
  const std::vector<Placed> pair = {{Shape({12, 12}, 22, 7, RoofKind::Flat), {0, 0, 0}}, {Shape({12, 12}, 8, 2, RoofKind::Flat), {0, 0, 20}}};
  const City city(pair);
  struct Case {
    const char* what;
    Vector3 eye, target;
    float near;
    bool hidden;
  };
  // One case hides and each of the others takes away one condition for it. In the last, the eye at
  // z = -7 is only 1 in front of the wall at z = -6, while the near plane lies 2.5 ahead and cuts
  // into the box.
  const Case cases[] = {
      {"the tall one between the eye and the low one", {0, 12, -60}, {0, 4, 20}, 0.3f, true},
      {"the eye between them", {0, 12, 10}, {0, 4, 20}, 0.3f, false},
      {"the tall one beside the sight lines", {60, 12, 20}, {0, 4, 20}, 0.3f, false},
      {"the tall one behind the low one", {0, 12, 80}, {0, 4, 20}, 0.3f, false},
      {"the eye inside the tall one", {0, 12, 0}, {0, 4, 20}, 0.3f, false},
      {"the eye below the tall one's floor", {0, -2, -60}, {0, 4, 20}, 0.3f, false},
      {"the tall one nearer than the near plane", {0, 12, -7}, {0, 4, 20}, 2.5f, false},
  };
  for (const Case& c : cases) {
    auto [sight, vp] = SightOf(*MakeCamera(c.eye, c.target, c.near));
    const auto found = city.Hidden(sight, vp);
    // Only the low building, index 1, is judged.
    EXPECT_EQ(!found[1].empty(), c.hidden) << c.what;
  }
}

// The street on a ground, lit and fogged, from eyes high and low: meshes whose hidden parts are left out draw
// the same pixels as meshes without runs.
class HiddenPartsTest : public RenderTest {
 public:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the scene
    // would still be built.
    if (IsSkipped()) return;
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    _camera = go->AddComponent<Camera>();
    _camera->SetFarClipPlane(400);
    auto* sun = GameObject::Create("Sun");
    sun->SetTag("MainLight");
    sun->transform()->SetRotation(Quaternion::Euler(50, -35, 0));
    sun->AddComponent<Light>();
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 100;
    RenderSettings::fogEndDistance = 380;
    auto* slab = GameObject::Create("Ground");
    slab->transform()->SetPosition({0, -0.1f, 0});
    slab->AddComponent<MeshFilter>()->SetSharedMesh(ProceduralModels::Slab({300, 300}, 0.1f, Color(0.45f, 0.6f, 0.38f, 1)));
    slab->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard"));
    auto team = Material::Create(CityShaders::kTeamColorBuilding, "Team");
    team->SetColor("_teamColor", Color(0.2f, 0.45f, 0.9f, 1));
    team->SetColor("_emissionColor", Color(1, 0.85f, 0.5f, 1));
    team->SetFloat("_emissionPower", 0.3f);
    for (const Placed& p : Street()) {
      _built.push_back(ProceduralModels::Building(p.shape));
      // A copy with the same geometry but no runs, so that nothing of it can be left out and it
      // serves as the reference.
      _plain.push_back(std::make_shared<Mesh>(*_built.back()));
      _plain.back()->SetShieldedRuns({});
      auto* b = GameObject::Create("Building");
      b->transform()->SetPosition(p.position);
      b->transform()->SetRotation(Quaternion::Euler(0, p.yaw, 0));
      b->transform()->SetLocalScale(p.scale);
      _filters.push_back(b->AddComponent<MeshFilter>());
      _filters.back()->SetSharedMesh(_built.back());
      b->AddComponent<MeshRenderer>()->SetSharedMaterial(team);
    }
  }
  // Public, as are Look and Use, because the functions in Changes alter the scene from outside the
  // class. Indices are those of Street.
  std::vector<MeshFilter*>& filters() { return _filters; }
  std::vector<MeshPtr>& built() { return _built; }
  std::vector<MeshPtr>& plain() { return _plain; }
  void Look(Vector3 eye, Vector3 target) {
    _camera->transform()->SetPosition(eye);
    _camera->transform()->LookAt(target);
  }
  // The list must have an entry for each filter, in the same order.
  void Use(const std::vector<MeshPtr>& meshes) {
    for (size_t i = 0; i < _filters.size(); ++i) _filters[i]->SetSharedMesh(meshes[i]);
  }
 protected:
  // The frame drawn by a painter that has drawn nothing before.
  std::pair<PixelImage, long> Fresh() {
    // Made anew for each call, so no result of an earlier frame can reach this one.
    render::FrameRenderer fresh;
    render::OffscreenTarget target(540, 960);
    // Bound before drawing, so that the frame lands in the target whose pixels are read below.
    target.Bind();
    fresh.Render(540, 960);
    return {target.ReadPixels(), fresh.stats().triangles};
  }
  // Counts pixels that are not exactly equal, with no tolerance. Both images must be 540 by 960.
  static int Differ(const PixelImage& a, const PixelImage& b) {
    int n = 0;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x) n += a.AtScreen(x, y) != b.AtScreen(x, y);
    return n;
  }

  Camera* _camera = nullptr;
  std::vector<MeshFilter*> _filters;
  std::vector<MeshPtr> _built, _plain;
};

TEST_F(HiddenPartsTest, LeavingOutPartsHiddenByOtherBuildingsChangesNoPixel) {
  struct View {
    const char* what;
    Vector3 eye, target;
  };
  const View views[] = {{"high, as the game camera", {10, 60, -70}, {10, 0, 20}},
                        {"along the street", {0, 25, -60}, {0, 5, 40}},
                        {"from the side, low", {-80, 12, 30}, {0, 4, 30}},
                        {"at street level", {5, 3, -15}, {0, 6, 40}},
                        {"far and high", {-25, 150, -200}, {0, 0, 30}}};
  for (const View& view : views) {
    Look(view.eye, view.target);
    // Both frames share camera, light and material; the runs are the only difference between them.
    Use(_plain);
    const PixelImage whole = Render(540, 960, std::string(".whole.") + view.what);
    Use(_built);
    const PixelImage leaving = Render(540, 960, std::string(".leaving.") + view.what);
    EXPECT_EQ(Differ(whole, leaving), 0) << view.what;
  }
}

// A painter keeps what it found hidden from one frame to the next. Whatever changes between them, it draws
// the second frame as a painter that never drew before. Building 1, the tall one in the first row, hides much
// of the second row from the game camera.
struct Change {
  // A named alteration of the scene, applied between two frames.
  const char* what;
  std::function<void(HiddenPartsTest&)> apply;
};

std::vector<Change> Changes() {
  // The first entry must stay the one that changes nothing, because the test treats index 0 apart.
  // Some entries replace an object's mesh, while the one that loses its runs in place alters a
  // mesh the filter already holds, so the same pointer does not mean the same runs.
  return {
      {"nothing", [](HiddenPartsTest&) {}},
      {"the camera moves", [](HiddenPartsTest& t) { t.Look({14, 58, -72}, {10, 0, 20}); }},
      {"a building in front moves away", [](HiddenPartsTest& t) { t.filters()[1]->transform()->SetPosition({-10, 0, -60}); }},
      {"a building in front is turned", [](HiddenPartsTest& t) { t.filters()[1]->transform()->SetRotation(Quaternion::Euler(0, 45, 0)); }},
      {"a building in front shrinks", [](HiddenPartsTest& t) { t.filters()[1]->transform()->SetLocalScale({1, 0.3f, 1}); }},
      {"a building in front is switched off", [](HiddenPartsTest& t) { t.filters()[1]->gameObject()->SetActive(false); }},
      {"a building in front gets a mesh without runs", [](HiddenPartsTest& t) { t.filters()[1]->SetSharedMesh(t.plain()[1]); }},
      {"a building in front loses its runs in place", [](HiddenPartsTest& t) { t.built()[1]->SetShieldedRuns({}); }},
      {"a hidden building gets another mesh", [](HiddenPartsTest& t) { t.filters()[5]->SetSharedMesh(t.built()[6]); }},
      {"a building is added in front",
       [](HiddenPartsTest& t) {
         auto* b = GameObject::Create("Building");
         b->transform()->SetPosition({10, 0, -8});
         // The mesh is shared with building 1, so two objects with different places now draw the
         // same one.
         b->AddComponent<MeshFilter>()->SetSharedMesh(t.built()[1]);
         b->AddComponent<MeshRenderer>()->SetSharedMaterial(t.filters()[1]->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial());
       }},
  };
}

class HiddenPartsChangeTest : public HiddenPartsTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(HiddenPartsChangeTest, WhatWasFoundHiddenIsFoundAgainAfterAChange) {
  // Taken as a copy, because the list it comes from is a temporary.
  const Change change = Changes()[GetParam()];
  Look({10, 60, -70}, {10, 0, 20});
  // Gives the painter a frame from which to keep results before anything changes.
  Render(540, 960, ".before");
  const long before = renderer().stats().triangles;
  change.apply(*this);
  const PixelImage kept = Render(540, 960, ".after");
  const auto [fresh, triangles] = Fresh();
  // Equal pixels alone would not reveal a painter that stopped leaving parts out; the triangle
  // count shows that it leaves out as much as a new one.
  EXPECT_EQ(renderer().stats().triangles, triangles) << change.what;
  EXPECT_EQ(Differ(kept, fresh), 0) << change.what;
  // Without a change the second frame must also draw as many triangles as the first; after a real
  // change the number may differ.
  if (GetParam() == 0) {
    EXPECT_EQ(triangles, before);
  }
}

// The range excludes its end, so the indices are 0 to Changes().size() - 1 and a new entry is
// tested without a change here. The call happens while tests are registered, so Changes must not
// touch a scene outside its functions.
INSTANTIATE_TEST_SUITE_P(Changes, HiddenPartsChangeTest, ::testing::Range<size_t>(0, Changes().size()));

}  // namespace
}  // namespace eng::testing
