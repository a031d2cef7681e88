/*
 * Checks the runs of window triangles that a building's own walls can hide from an eye. The first
 * tests look at the layout of the runs, at what Shielding promises for an eye, and at which runs a
 * mesh accepts or drops. They work in the mesh's own space, without matrices, casting rays at the
 * triangles outside the runs. The last test draws transformed buildings with and without runs and
 * demands equal pixels. Shapes supplies the buildings for all of them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/mesh_builder.h"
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
using render::PixelImage;

// Shapes of every roof kind, from a kiosk to a tower.
std::vector<BuildingShape> Shapes() {
  return {Shape({10, 10}, 6.4f, 2, RoofKind::Flat), Shape({14, 12}, 22.4f, 7, RoofKind::Gable),
          Shape({6, 6}, 3.5f, 1, RoofKind::Pyramid), Shape({16, 14}, 26, 8, RoofKind::Flat)};
}

// The mesh's triangles outside every run: what is drawn whatever the eye.
std::vector<std::array<Vector3, 3>> OutsideRuns(const Mesh& mesh) {
  std::vector<std::array<Vector3, 3>> out;
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    bool inRun = false;
    // A run covers the indices from first up to, but not including, first + count. As it consists
    // of whole triangles, the triangle's first index decides.
    for (const ShieldedRun& r : mesh.shieldedRuns()) inRun = inRun || (i >= static_cast<size_t>(r.first) && i < static_cast<size_t>(r.first + r.count));
    if (!inRun) out.push_back({v[static_cast<size_t>(t[i])], v[static_cast<size_t>(t[i + 1])], v[static_cast<size_t>(t[i + 2])]});
  }
  return out;
}

// Gives infinity when no triangle is met, so a caller that demands a near hit fails. The direction
// must have length 1 for the result to be a distance.
float Nearest(const std::vector<std::array<Vector3, 3>>& triangles, Vector3 origin, Vector3 direction) {
  float nearest = INFINITY;
  for (const auto& k : triangles)
    if (auto d = Hit(origin, direction, k[0], k[1], k[2])) nearest = std::min(nearest, *d);
  return nearest;
}

TEST(ShieldedRunTest, EachWallsWindowsAreOneRunInFrontOfThatWall) {
  for (const BuildingShape& s : Shapes()) {
    MeshPtr mesh = ProceduralModels::Building(s);
    // One run for each wall.
    ASSERT_EQ(mesh->shieldedRuns().size(), 4u);
    int windows = 0;
    for (const ShieldedRun& r : mesh->shieldedRuns()) {
      // A window is two triangles, so six indices.
      windows += r.count / 6;
      // The box is the building's body without its roof: centred on the footprint and reaching
      // from the ground to the wall height.
      EXPECT_EQ(r.box, Bounds({0, s.height / 2, 0}, {s.footprint.x, s.height, s.footprint.y}));
      // The distance at which the windows stand in front of their wall.
      EXPECT_NEAR(r.depth, 0.04f, 1e-4f);
      EXPECT_GT(r.margin, 0.5f);
    }
    // One column for every full 3 units of wall, but at least one. The 10 by 10 shape has 3 on
    // each wall, so with 2 floors it has 2 * (3 + 3) * 2 = 24 windows.
    const int columnsX = std::max(1, static_cast<int>(s.footprint.x / 3)), columnsZ = std::max(1, static_cast<int>(s.footprint.y / 3));
    EXPECT_EQ(windows, 2 * (columnsX + columnsZ) * s.floors);
  }
  BuildingShape plain = Shapes()[0];
  plain.windows = false;
  EXPECT_TRUE(ProceduralModels::Building(plain)->shieldedRuns().empty());
}

// From every eye around the buildings, above the ground and outside them, near and far, high and low and
// level with the walls: every sight line to a point of a run that the eye leaves out meets a triangle outside
// the runs first, nearer by at least what Shielding promises.
TEST(ShieldedRunTest, EverySightLineToARunLeftOutMeetsTheBuildingFirst) {
  int leftOut = 0, judged = 0;
  for (const BuildingShape& s : Shapes()) {
    MeshPtr mesh = ProceduralModels::Building(s);
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    const auto drawn = OutsideRuns(*mesh);
    std::vector<Vector3> eyes;
    // Even the nearest ring is outside every shape: the corner of the 16 by 14 building is about
    // 10.6 from its centre.
    for (float distance : {12.0f, 25.0f, 60.0f, 150.0f, 400.0f})
      for (int turn = 0; turn < 10; ++turn)
        for (float height : {0.3f, 2.0f, s.height * 0.5f, s.height + 1, distance * 0.8f}) {
          // Each turn is a tenth of a circle; the added 0.05 keeps the eyes off the axes.
          const float a = static_cast<float>(turn) * 0.6283f + 0.05f;
          eyes.push_back({std::cos(a) * distance, height, std::sin(a) * distance});
        }
    // Level with a wall's plane, just in front of it, just behind it, and in the gap before its windows.
    for (float off : {-0.5f, -0.03f, -0.01f, 0.01f, 0.5f})
      for (float along : {8.0f, 30.0f, 120.0f}) {
        // Close to the plane of the wall at negative z, beyond its end. For the 10 by 10 shape,
        // off = -0.03 and along = 8 give (13, 3, -5.03), between the wall at -5 and its windows at
        // -5.04.
        eyes.push_back({s.footprint.x / 2 + along, 3, -s.footprint.y / 2 + off});
        // The same for the wall at negative x, seen from 2 above the top of the walls.
        eyes.push_back({-s.footprint.x / 2 + off, s.height + 2, s.footprint.y / 2 + along});
      }
    for (Vector3 eye : eyes) {
      for (const ShieldedRun& run : mesh->shieldedRuns()) {
        ++judged;
        const float shielding = run.Shielding(eye);
        // Zero or less means that the run stays in the drawing, so nothing is promised about it.
        if (shielding <= 0) continue;
        ++leftOut;
        for (int i = run.first; i < run.first + run.count; i += 3) {
          const Vector3 a = v[static_cast<size_t>(t[static_cast<size_t>(i)])], b = v[static_cast<size_t>(t[static_cast<size_t>(i + 1)])],
                        c = v[static_cast<size_t>(t[static_cast<size_t>(i + 2)])];
          // The corners and points inside.
          for (Vector3 w : {a, b, c, a * 0.1f + b * 0.1f + c * 0.8f}) {
            const float far = (w - eye).magnitude();
            const float nearest = Nearest(drawn, eye, (w - eye) / far);
            // The value from Shielding is how much nearer the building must be met; 0.999 allows
            // for rounding.
            ASSERT_LE(nearest, far - shielding * 0.999f)
                << "eye (" << eye.x << ", " << eye.y << ", " << eye.z << ") sees the run at " << run.first << " of a "
                << s.footprint.x << " by " << s.footprint.y << " building";
          }
        }
      }
    }
  }
  // Not a test of nothing: about half the runs are behind their walls from a typical eye.
  EXPECT_GT(leftOut, judged / 4);
}

TEST(ShieldedRunTest, RunsStayInSightWhereTheBoxCannotHideThem) {
  const BuildingShape s = Shapes()[0];  // 10 by 10, 6.4 high: the front wall is at z = -5, its windows at -5.04
  MeshPtr mesh = ProceduralModels::Building(s);
  // Points into the mesh's own list, so the runs must not be replaced while it is in use.
  const ShieldedRun* front = nullptr;
  for (const ShieldedRun& r : mesh->shieldedRuns())
    if (r.normal == Vector3::back()) front = &r;
  ASSERT_NE(front, nullptr);
  struct Case {
    const char* what;
    Vector3 eye;
    bool hidden;
  };
  // An eye behind the wall's plane is not always hidden from its windows. From (200, 3, -4.9) the
  // line to a window point at x = 0, z = -5.04 crosses the plane z = -5 near x = 57, far outside
  // the wall, which ends at x = 5.
  const Case cases[] = {
      {"far behind the wall", {0, 30, 80}, true},
      {"in front of the wall", {0, 30, -80}, false},
      {"in the gap before the windows, beside the building", {40, 3, -5.02f}, false},
      {"just behind the wall's plane, far to the side", {200, 3, -4.9f}, false},
      {"inside the building", {0, 3, 0}, false},
      {"below the ground, behind the wall", {0, -1, 30}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(front->Shielding(c.eye) > 0, c.hidden) << c.what;
}

TEST(ShieldedRunTest, RunsOutsideTheTrianglesAreRefusedAndNewGeometryDropsThem) {
  MeshPtr mesh = ProceduralModels::Building(Shapes()[0]);
  // A copy, needed to restore the runs after the mesh has dropped its own.
  const auto runs = mesh->shieldedRuns();
  const int n = static_cast<int>(mesh->triangles().size());
  struct Case {
    const char* what;
    int first, count;
  };
  // The first starts at the last triangle and reaches three indices too far; the second lies
  // within the list but starts in the middle of a triangle.
  const Case refused[] = {{"past the end", n - 3, 6}, {"not whole triangles", 1, 3}, {"negative", -3, 3}};
  for (const Case& c : refused) {
    ShieldedRun bad = runs.front();
    bad.first = c.first;
    bad.count = c.count;
    EXPECT_FALSE(mesh->SetShieldedRuns({bad})) << c.what;
    // A refused list leaves the earlier runs in place.
    EXPECT_EQ(mesh->shieldedRuns().size(), runs.size()) << c.what;
  }
  ShieldedRun overlapping = runs.front();
  // Moved by one triangle, it shares indices with the run it was copied from.
  overlapping.first += 3;
  EXPECT_FALSE(mesh->SetShieldedRuns({runs.front(), overlapping}));
  // Runs given out of order are accepted and sorted by their first index.
  EXPECT_TRUE(mesh->SetShieldedRuns({runs[2], runs[0]}));
  EXPECT_EQ(mesh->shieldedRuns().front().first, runs[0].first) << "kept in order";

  mesh->SetShieldedRuns(runs);
  // Even the same triangles drop the runs: the call itself counts, not whether the content
  // differs. The runs are therefore set again before each of the next steps.
  mesh->SetTriangles(mesh->triangles());
  EXPECT_TRUE(mesh->shieldedRuns().empty()) << "new triangles";
  mesh->SetShieldedRuns(runs);
  mesh->SetVertices(mesh->vertices());
  EXPECT_TRUE(mesh->shieldedRuns().empty()) << "new vertices";
  mesh->SetShieldedRuns(runs);
  mesh->SetColors(mesh->colors());
  EXPECT_EQ(mesh->shieldedRuns().size(), runs.size()) << "colours leave the geometry as it is";
}

// Buildings turned, stretched and mirrored on a ground, lit and fogged, drawn from eyes high and low, close and
// level with walls: leaving out the hidden runs changes no pixel, and from most eyes it leaves some out.
class LeftOutRunsTest : public RenderTest {};

TEST_F(LeftOutRunsTest, LeavingOutHiddenWindowsChangesNoPixel) {
  auto* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  Camera* camera = go->AddComponent<Camera>();
  camera->SetFarClipPlane(400);
  auto* sun = GameObject::Create("Sun");
  sun->SetTag("MainLight");
  sun->transform()->SetRotation(Quaternion::Euler(50, -35, 0));
  sun->AddComponent<Light>();
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = 100;
  RenderSettings::fogEndDistance = 380;

  auto ground = Material::Create("Standard");
  auto* slab = GameObject::Create("Ground");
  slab->transform()->SetPosition({0, -0.1f, 0});
  slab->AddComponent<MeshFilter>()->SetSharedMesh(ProceduralModels::Slab({300, 300}, 0.1f, Color(0.45f, 0.6f, 0.38f, 1)));
  slab->AddComponent<MeshRenderer>()->SetSharedMaterial(ground);
  auto team = Material::Create(CityShaders::kTeamColorBuilding, "Team");
  team->SetColor("_teamColor", Color(0.2f, 0.45f, 0.9f, 1));
  team->SetColor("_emissionColor", Color(1, 0.85f, 0.5f, 1));
  team->SetFloat("_emissionPower", 0.3f);
  struct Placed {
    Vector3 position;
    float yaw;
    Vector3 scale;
  };
  // The negative scale mirrors a building, which reverses the winding of its triangles, and the
  // uneven scales change the proportions of wall and window gap.
  const Placed placed[] = {{{0, 0, 0}, 0, {1, 1, 1}},        {{30, 0, 10}, 90, {1, 1, 1}},    {{-30, 0, 20}, 37, {1, 1, 1}},
                           {{10, 0, 45}, 0, {1.5f, 0.7f, 1}}, {{-15, 0, -30}, 180, {-1, 1, 1}}, {{40, 0, -25}, 210, {1, 2, 1}}};
  const auto shapes = Shapes();
  std::vector<MeshFilter*> filters;
  std::vector<MeshPtr> built, plain;
  for (size_t i = 0; i < std::size(placed); ++i) {
    built.push_back(ProceduralModels::Building(shapes[i % shapes.size()]));
    plain.push_back(std::make_shared<Mesh>(*built.back()));
    plain.back()->SetShieldedRuns({});
    auto* b = GameObject::Create("Building");
    b->transform()->SetPosition(placed[i].position);
    b->transform()->SetRotation(Quaternion::Euler(0, placed[i].yaw, 0));
    b->transform()->SetLocalScale(placed[i].scale);
    // The filter gets its mesh later, as each view draws it first with the plain one and then with
    // the built one.
    filters.push_back(b->AddComponent<MeshFilter>());
    b->AddComponent<MeshRenderer>()->SetSharedMaterial(team);
  }
  struct View {
    const char* what;
    Vector3 eye, target;
  };
  // The eye at z = -5.02 lies in the gap between the front wall of the first building and its
  // windows, and the one at (5.8, 7, -5.8) just outside a corner, 0.6 above the walls.
  const View views[] = {
      {"high, as the game camera", {10, 60, -70}, {10, 0, 0}},
      {"from the far side", {-20, 35, 120}, {0, 5, 0}},
      {"low, between the buildings", {12, 1.5f, -12}, {-30, 6, 30}},
      {"level with a wall, beside it", {60, 3, -5.02f}, {0, 3, -5.02f}},
      {"close to a corner", {5.8f, 7, -5.8f}, {0, 3, 0}},
      {"straight down", {0, 150, 0.01f}, {0, 0, 0}},
  };
  int viewsLeavingOut = 0;
  for (const View& view : views) {
    go->transform()->SetPosition(view.eye);
    go->transform()->LookAt(view.target);
    for (size_t i = 0; i < filters.size(); ++i) filters[i]->SetSharedMesh(plain[i]);
    const PixelImage whole = Render(540, 960, std::string(".whole.") + view.what);
    // Read before the next Render, which replaces the count with its own.
    const long allTriangles = renderer().stats().triangles;
    for (size_t i = 0; i < filters.size(); ++i) filters[i]->SetSharedMesh(built[i]);
    const PixelImage leaving = Render(540, 960, std::string(".leaving.") + view.what);
    if (renderer().stats().triangles < allTriangles) ++viewsLeavingOut;
    int differ = 0;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x) differ += whole.AtScreen(x, y) != leaving.AtScreen(x, y);
    EXPECT_EQ(differ, 0) << view.what;
  }
  // Not every view has to leave something out, but four of the six must, or equal pixels would
  // prove little.
  EXPECT_GE(viewsLeavingOut, 4);
}

}  // namespace
}  // namespace eng::testing
