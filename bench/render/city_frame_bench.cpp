// One frame of a city of 2,000 buildings under a full interface, drawn offscreen with software GL; the
// buildings have far levels merged per street as the client's city has. The own-building screen's frame
// (a sheet over most of the view) reports its main-thread time against the game camera's frame without it,
// measured in the same run. With TARVOSA_RENDER_DUMP set to a folder, the last frame of each case is written
// there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/templates/reference_layout.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/platform/headless_context.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/screen_fit.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "world/city_shaders.h"
#include "world/far_streets.h"
#include "world/procedural_models.h"

namespace {
using namespace eng;
using namespace eng::render;
using eng::platform::HeadlessContext;

// Each benchmark at the end calls RunFrame with its own choice of city, interface, camera, sheet
// and size. RunFrame clears the engine's global state, builds the scene, lets the engine run one
// frame and then times repeated renders of that unchanging scene. The builders hand their work on
// through the engine's scene and RenderSettings, not through return values; the sheet's object is
// the exception, because RunFrame has to hide it for the comparison.
constexpr int kBlocks = 45;       // 45 x 45 = 2,025 buildings
constexpr float kCell = 20;       // one building per cell
constexpr float kRoad = 6;

// BuildCity picks from these with street % 8, so the number of colours and that modulus must
// change together.
const Color kTeams[] = {{0.86f, 0.2f, 0.2f, 1}, {0.2f, 0.45f, 0.9f, 1}, {0.2f, 0.75f, 0.3f, 1}, {0.95f, 0.75f, 0.15f, 1},
                        {0.6f, 0.3f, 0.8f, 1},  {0.1f, 0.7f, 0.75f, 1}, {0.95f, 0.5f, 0.15f, 1}, {0.85f, 0.4f, 0.6f, 1}};

// The mesh's name is read before the mesh is moved into the filter. Callers pass shared pointers,
// so many objects can use one mesh and one material.
MeshRenderer* Place(MeshPtr mesh, MaterialPtr material, Vector3 position, float yaw = 0) {
  auto* go = GameObject::Create(mesh->name());
  go->transform()->SetPosition(position);
  go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
  go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  return renderer;
}

void BuildCity() {
  // The fixed seed gives the same shapes and turns each time the city is built, so timings of
  // different cases and runs compare.
  Random::InitState(7);
  std::vector<MeshPtr> shapes, farShapes;
  // The remainders vary the sizes: i = 11 gives a footprint of 14 by 16, 7 floors, a height of
  // 22.4 and roof kind 2. The widest side, 16, stays inside a 20-unit cell.
  for (int i = 0; i < 12; ++i) {
    BuildingShape s;
    s.footprint = {10 + 2.0f * static_cast<float>(i % 3), 10 + 2.0f * static_cast<float>(i % 4)};
    s.floors = 2 + i % 6;
    s.height = 3.2f * static_cast<float>(s.floors);
    s.roofKind = static_cast<RoofKind>(i % 3);
    shapes.push_back(ProceduralModels::Building(s));
    // Pushed in step with shapes, so one index finds a building's near and far mesh.
    farShapes.push_back(ProceduralModels::FarBuilding(s));
  }
  std::vector<MaterialPtr> teams;
  for (Color c : kTeams) {
    auto m = Material::Create(CityShaders::kTeamColorBuilding, "Team");
    m->SetColor(CityShaders::kTeamColor, c);
    m->SetColor(CityShaders::kEmissionColor, Color(1, 0.85f, 0.5f, 1));
    m->SetFloat(CityShaders::kEmissionPower, 0.3f);
    teams.push_back(m);
  }
  // 450: the cells run from -450 to 450 on both axes.
  const float half = kBlocks * kCell / 2;
  auto ground = Material::Create("Standard");
  ground->SetColor(CityShaders::kColor, Color(0.45f, 0.6f, 0.38f, 1));
  Place(ProceduralModels::Slab({kBlocks * kCell + 40, kBlocks * kCell + 40}, 0.1f, Color::white()), ground, {0, -0.1f, 0});
  auto asphalt = Material::Create("Standard");
  MeshPtr road = ProceduralModels::Road(kBlocks * kCell, kRoad);
  // A road every third cell matches the x / 3 and z / 3 grouping of streets below. For i = 3 the
  // road lies at -450 + 60 - 3 = -393.
  for (int i = 0; i <= kBlocks; i += 3) {
    float at = -half + static_cast<float>(i) * kCell - kRoad / 2;
    Place(road, asphalt, {at, 0, 0});
    Place(road, asphalt, {0, 0, at}, 90);
  }
  std::vector<FarStreets::Building> buildings;
  for (int x = 0; x < kBlocks; ++x)
    for (int z = 0; z < kBlocks; ++z) {
      Vector3 p{-half + (static_cast<float>(x) + 0.5f) * kCell, 0, -half + (static_cast<float>(z) + 0.5f) * kCell};
      // z / 3 reaches 14 at most, so the factor 16 keeps the ids of different 3 by 3 groups apart.
      // Cell x = 7, z = 10 gives 2 * 16 + 3 = 35 and team 35 % 8 = 3. As 16 is a multiple of 8,
      // the team depends on z alone.
      int street = (x / 3) * 16 + z / 3;
      // Drawn in a statement of its own, ahead of the turn, so that the order of the two draws is
      // fixed. The result indexes the 12 shapes.
      const auto shape = static_cast<size_t>(Random::Range(0, 12));
      MeshRenderer* r = Place(shapes[shape], teams[static_cast<size_t>(street % 8)], p, 90.0f * Random::Range(0, 4));
      buildings.push_back({street, r, farShapes[shape]});
    }
  // The list is captured by copy because the local one ends with this function. Its renderer
  // pointers are plain and hold good only while the placed objects exist.
  GameObject::Create("FarStreets")->AddComponent<FarStreets>()->SetSource([buildings](std::vector<FarStreets::Building>& out) {
    out.insert(out.end(), buildings.begin(), buildings.end());
  });
  auto* sun = GameObject::Create("Sun");
  sun->SetTag("MainLight");
  sun->transform()->SetRotation(Quaternion::Euler(50, -35, 0));
  sun->AddComponent<Light>()->intensity = 0.9f;
  RenderSettings::ambientLight = Color(0.45f, 0.47f, 0.52f, 1);
  // The fog's distances depend on the view, so MakeCamera sets them.
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0.62f, 0.72f, 0.82f, 1);
}

void MakeCamera(bool overview) {
  auto* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  auto* cam = go->AddComponent<Camera>();
  // The city's centre is about 1,414 from here and its farthest corners about 1,818, so the far
  // plane at 3,000 cuts off none of the ground plan.
  if (overview) {
    go->transform()->SetPosition({0, 1000, -1000});
    go->transform()->LookAt({0, 0, 0});
    cam->SetFarClipPlane(3000);
    RenderSettings::fogStartDistance = 1300;
    RenderSettings::fogEndDistance = 2600;
  } else {
    // The fog is complete at 380, short of the far plane at 400, so distant buildings fade out
    // before they are clipped.
    go->transform()->SetPosition({10, 60, -70});
    go->transform()->LookAt({10, 0, 0});
    cam->SetFarClipPlane(400);
    RenderSettings::fogStartDistance = 150;
    RenderSettings::fogEndDistance = 380;
  }
}

void BuildInterface() {
  using namespace eng::ui;
  auto canvas = UiNode::CreateCanvas("HUD", 10);
  auto top = canvas.Child("Top").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 160});
  top.AddImage("UI/TopBar", Color(0.1f, 0.1f, 0.14f, 0.85f));
  top.Child("Money").Anchors({0, 0}, {0.5f, 1}).Size({-40, 0}).AddText("<sprite=4> <b>1 250 400</b>", 56)->SetAlignment(TextAnchor::MiddleLeft);
  top.Child("Dwellers").Anchors({0.5f, 0}, {1, 1}).Size({-40, 0}).AddText("<sprite=48> 312  <color=#FFD060>Lv 14</color>", 56)->SetAlignment(TextAnchor::MiddleRight);
  auto bottom = canvas.Child("Bottom").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 220});
  bottom.AddImage("UI/BottomBar", Color(0.1f, 0.1f, 0.14f, 0.85f));
  const char* labels[] = {"Build", "Map", "Raids", "Bank", "Shop"};
  for (int i = 0; i < 5; ++i) {
    // Button i takes one fifth of the bar, for i = 2 from 0.4 to 0.6, less the margins in Size.
    auto b = bottom.Child(labels[i]).Anchors({0.2f * static_cast<float>(i), 0}, {0.2f * static_cast<float>(i + 1), 1}).Size({-24, -40});
    b.AddImage("UI/Button", Color(0.95f, 0.6f, 0.15f, 1));
    // Only Raids is not interactable, so the bar holds buttons in both states.
    b.AddButton()->SetInteractable(i != 2);
    b.Child("Label").Stretch().AddText(labels[i], 44)->SetAlignment(TextAnchor::MiddleCenter);
  }
  auto panel = canvas.Child("Journal").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size({900, 1000}).Position({0, 60});
  panel.AddImage("UI/Panel", Color(0.96f, 0.94f, 0.88f, 0.97f));
  auto title = panel.Child("Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 120});
  title.AddText("<b>Journal</b>", 64)->SetAlignment(TextAnchor::MiddleCenter);
  title.object()->GetComponent<Text>()->SetColor(Color(0.2f, 0.15f, 0.1f, 1));
  // Inside the 900 by 1000 panel this leaves 840 by 820, moved down by 50: 140 stay free above,
  // enough for the title's 120, and 40 below.
  auto view = panel.Child("View").Stretch().Size({-60, -180}).Position({0, -50});
  auto* scroll = view.Add<ScrollRect>();
  view.AddImage("UI/Inset", Color(0.85f, 0.82f, 0.75f, 1));
  // The height is the row count times the row pitch and must follow the loop below. The last row
  // starts at 10 + 19 * 130 = 2,480 and ends at 2,600, far beyond the 820 of the view.
  auto content = view.Child("Content").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 20 * 130});
  scroll->SetContent(content.rect());
  for (int i = 0; i < 20; ++i) {
    auto row = content.Child("Row").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({-20, 120}).Position({0, -10 - 130.0f * static_cast<float>(i)});
    row.AddImage("UI/Row", i % 2 ? Color(1, 1, 1, 1) : Color(0.93f, 0.9f, 0.84f, 1));
    Text* t = row.Child("Text").Stretch().Size({-30, 0}).AddText(
        "Casino #" + std::to_string(i + 1) + " paid <color=#2E8B57>+" + std::to_string(150 * (i + 1)) + "</color> <sprite=4>", 40);
    t->SetColor(Color(0.15f, 0.12f, 0.1f, 1));
    t->SetAlignment(TextAnchor::MiddleLeft);
  }
}

// The own-building screen: an opaque sheet pulled up over the lower 85 % of the view, with rows on it.
GameObject* BuildOwnBuildingSheet() {
  using namespace eng::ui;
  auto canvas = UiNode::CreateCanvas("PerkingHUD", 20);
  auto sheet = canvas.Child("Sheet").Anchors({0, 0}, {1, 0.85f}).Size({0, 0});
  sheet.AddImage("", Color(0.11f, 0.1f, 0.13f, 1));
  for (int i = 0; i < 8; ++i) {
    auto row = sheet.Child("Row").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({-40, 150}).Position({0, -40 - 180.0f * static_cast<float>(i)});
    row.AddImage("", Color(0.19f, 0.18f, 0.22f, 1));
    row.Child("Text").Stretch().Size({-30, 0}).AddText("Perk " + std::to_string(i + 1) + "  <color=#FFD060>+" + std::to_string(40 * (i + 1)) + "</color>", 40)
        ->SetAlignment(TextAnchor::MiddleLeft);
  }
  // The canvas's object, not the sheet's, so that one SetActive switches the whole screen.
  return canvas.object();
}

// CPU time of the calling thread only: work on other threads and time spent blocked do not count.
// Only the difference of two readings is of use.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}


// Members are destroyed in reverse order, so the target and the renderer go while the GL context
// still exists.
struct Fixture {
  std::unique_ptr<HeadlessContext> context = HeadlessContext::Create();
  std::unique_ptr<FrameRenderer> renderer;
  std::unique_ptr<OffscreenTarget> target;
};

void RunFrame(benchmark::State& state, bool city, bool ui, bool overview, int width, int height, const char* name, bool sheet = false) {
  // The cases share one process, and the library may call a case several times to settle its
  // iteration count, so each call starts from cleared global state.
  Engine::ResetForTests();
  RenderSettings::Reset();
  ScreenFit::SetReferenceSize(kReferenceLayout);
  CityShaders::Declare();
  Fixture f;
  if (!f.context) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  f.renderer = std::make_unique<FrameRenderer>();
  f.target = std::make_unique<OffscreenTarget>(width, height);
  if (city) {
    BuildCity();
    MakeCamera(overview);
  }
  if (ui) BuildInterface();
  GameObject* screen = sheet ? BuildOwnBuildingSheet() : nullptr;
  // Gives the new objects one engine step before the first render. The timed loop has none, so it
  // measures rendering alone.
  Engine::Frame(1.0 / 60);
  f.target->Bind();
  // glFinish waits until the drawing is complete, so no frame leaves queued work to the next. The
  // benchmark's wall time includes that wait; the thread's CPU time leaves out any blocked part.
  auto frame = [&] {
    f.renderer->Render(width, height);
    glFinish();
  };
  double cpu = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    frame();
    cpu += ThreadSeconds() - start;
  }
  // Copied before the comparison renders other frames, so the counters below describe the case
  // itself.
  const RenderStats s = f.renderer->stats();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["main_thread_ms"] = frames > 0 ? 1e3 * cpu / frames : 0;
  if (screen && frames > 0) {
    // The game camera's frame without the screen, as many frames again.
    screen->SetActive(false);
    // An engine step and one untimed render follow the switch, which keeps the cost of the change
    // itself out of the sum.
    Engine::Frame(1.0 / 60);
    frame();
    double game = 0;
    for (int i = 0; i < static_cast<int>(frames); ++i) {
      const double start = ThreadSeconds();
      frame();
      game += ThreadSeconds() - start;
    }
    state.counters["game_camera_main_thread_ms"] = 1e3 * game / frames;
    // Both sums cover the same number of frames, so their quotient is the ratio per frame: 0.3 s
    // against 0.6 s gives 0.5.
    state.counters["ratio_to_game_camera"] = game > 0 ? cpu / game : 0;
    // Brought back and drawn again so that the target holds the sheet when the picture is written.
    screen->SetActive(true);
    Engine::Frame(1.0 / 60);
    frame();
  }
  state.counters["meshes_drawn"] = s.meshesDrawn;
  state.counters["meshes_culled"] = s.meshesCulled;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["ui_quads"] = s.uiQuads;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["meshes_far"] = s.meshesFar;
  state.counters["meshes_covered"] = s.meshesCovered;
  if (const char* dir = std::getenv("TARVOSA_RENDER_DUMP")) f.target->ReadPixels().WritePng(std::string(dir) + "/" + name + ".png");
  // Released by hand so that both are gone before the engine is reset; the context lasts until f
  // ends.
  f.renderer.reset();
  f.target.reset();
  Engine::ResetForTests();
}

void BM_CityAndInterface_GameCamera(benchmark::State& s) { RunFrame(s, true, true, false, 540, 960, "city_game_camera"); }
void BM_OwnBuildingScreen_GameCamera(benchmark::State& s) { RunFrame(s, true, true, false, 540, 960, "own_building_screen", true); }
void BM_CityAndInterface_WholeCityInView(benchmark::State& s) { RunFrame(s, true, true, true, 540, 960, "city_overview"); }
// Four times the pixels of the case above with the same scene, which shows how the cost grows with
// resolution.
void BM_CityAndInterface_WholeCity_1080x1920(benchmark::State& s) { RunFrame(s, true, true, true, 1080, 1920, "city_overview_1080"); }
void BM_CityOnly_WholeCityInView(benchmark::State& s) { RunFrame(s, true, false, true, 540, 960, "city_only"); }
// Without a city no camera is made, so the overview argument has no effect here.
void BM_InterfaceOnly(benchmark::State& s) { RunFrame(s, false, true, false, 540, 960, "interface_only"); }

BENCHMARK(BM_CityAndInterface_GameCamera)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnBuildingScreen_GameCamera)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityAndInterface_WholeCityInView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityAndInterface_WholeCity_1080x1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityOnly_WholeCityInView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterfaceOnly)->Unit(benchmark::kMillisecond);

}  // namespace
