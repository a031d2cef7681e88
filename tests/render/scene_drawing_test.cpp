/*
 * Draws small scenes offscreen and checks the pixels that come back. A test builds game objects,
 * calls Render, which runs one frame and reads the picture, and then looks at pixels whose place
 * it knows or gets from the camera's WorldToScreenPoint. With the first fixture each test builds
 * its own scene from helpers, while the second prepares one lit scene whose switches the tests
 * flip between renders. Two tests go another way: one drives a ScenePainter directly with cover
 * rectangles, and one checks only mesh bounds without drawing. Render and quality settings are
 * global, so the fixtures reset them when a test ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/time.h"
#include "engine/render/font_atlas.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/quad_batch.h"
#include "engine/render/scene_painter.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_cache.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/camera_render_data.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/line_renderer.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/particle_system.h"
#include "engine/scene3d/quality_settings.h"
#include "engine/scene3d/sprite_renderer.h"
#include "engine/scene3d/text_mesh.h"
#include "engine/scene3d/volume.h"
#include "tests/render/render_fixture.h"
#include "world/city_shaders.h"
#include "world/procedural_models.h"

namespace eng::testing {
namespace {
using render::PixelImage;

// The painter's clear colour as 8-bit values, so that a pixel nothing was drawn on can be compared
// with it exactly. This holds only while neither a skybox nor grading changes the background.
Color32 Sky() { return Color32(render::ScenePainter::kSky); }

// Holds channel sums while pixels are being gathered and their means afterwards. A count of 0
// means that nothing but sky was found, and the channels then stay 0.
struct Average {
  double r = 0, g = 0, b = 0;
  int count = 0;
};

// Mean colour of the pixels in the rectangle that are not sky.
Average Covered(const PixelImage& image, int x0, int y0, int x1, int y1) {
  Average a;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Color32 c = image.AtScreen(x, y);
      if (c == Sky()) continue;
      // The commas make this one statement, so the sums and the count move together for each pixel
      // that is not sky.
      a.r += c.r, a.g += c.g, a.b += c.b, ++a.count;
    }
  // All three divisions hang on this one condition, which keeps an all-sky rectangle from dividing
  // by zero.
  if (a.count) a.r /= a.count, a.g /= a.count, a.b /= a.count;
  return a;
}

// Each test starts with an empty scene and builds what it needs from these helpers. With the
// camera at z = -10, a point's distance along the view is its z plus 10, which is how the sizes
// and positions in the tests are chosen.
class SceneDrawingTest : public RenderTest {
 protected:
  // A camera at (0, 0, -10) looking along +z, and a light from behind it.
  Camera* MakeCamera() {
    auto* go = GameObject::Create("Main Camera");
    // Tests that do not keep the returned pointer fetch this camera again through Camera::main().
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    auto* light = GameObject::Create("Sun");
    light->transform()->SetRotation(Quaternion::Euler(20, 10, 0));
    light->AddComponent<Light>();
    return go->AddComponent<Camera>();
  }

  // Makes a game object with a mesh and a material and returns its renderer, through which a test
  // can reach the object later. The object takes the mesh's name, so that name has to be read
  // before the mesh is moved into the filter.
  MeshRenderer* Place(MeshPtr mesh, MaterialPtr material, Vector3 position) {
    auto* go = GameObject::Create(mesh->name());
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return r;
  }

  // The box is centred on its own origin, so size 4 spans -2 to 2 on each axis. A white vertex
  // colour leaves the material's colour to decide the result.
  static MeshPtr Cube(float size, Color color, render::SurfaceMask mask = {}) {
    return render::MeshBuilder().Box({}, Vector3::one() * size, color, mask, true).Build("Cube");
  }
};

TEST_F(SceneDrawingTest, MeshInFrontCoversItsProjectionAndOneBehindDoesNot) {
  Camera* camera = MakeCamera();
  auto red = Material::Create("Standard");
  red->SetColor("_Color", Color::red());
  Place(Cube(4, Color::white()), red, {0, 0, 0});
  Place(Cube(4, Color::white()), red, {0, 0, -20});  // behind the camera
  PixelImage image = Render();

  // The projection must use the same size as the picture, or the computed corners would not match
  // its pixels.
  camera->SetPixelSize(540, 960);
  // Opposite corners of the face nearest the camera, at z = -2 and so 8 units away. The cube's
  // other faces lie farther off and project inside this one, so it alone bounds the silhouette.
  Vector3 lo = camera->WorldToScreenPoint({-2, -2, -2}), hi = camera->WorldToScreenPoint({2, 2, -2});
  const int x0 = static_cast<int>(lo.x), y0 = static_cast<int>(lo.y), x1 = static_cast<int>(hi.x), y1 = static_cast<int>(hi.y);
  // Lighting may darken the face, so red needs only a low minimum while green and blue must stay
  // near zero.
  auto isRedish = [](Color32 c) { return c.r > 60 && c.g < 10 && c.b < 10; };
  // Pulling every edge in by 2 pixels takes 4 off each dimension, which leaves rounding at the
  // edges out of the exact count.
  const int inner = (x1 - x0 - 4) * (y1 - y0 - 4);
  EXPECT_EQ(CountPixels(image, x0 + 2, y0 + 2, x1 - 2, y1 - 2, isRedish), inner) << "front face fully covered";
  int total = CountPixels(image, 0, 0, 540, 960, [](Color32 c) { return c != Sky(); });
  EXPECT_LE(total, (x1 - x0 + 4) * (y1 - y0 + 4)) << "nothing outside the front face: the cube behind is not drawn";
  EXPECT_EQ(image.AtScreen(10, 10), Sky());
}

TEST_F(SceneDrawingTest, CoversKeepTheMeshesBehindThemFromTheirPixelsWithASkyboxAndWithout) {
  Camera* camera = MakeCamera();
  auto red = Material::Create("Standard");
  red->SetColor("_Color", Color::red());
  MeshRenderer* cube = Place(Cube(4, Color::white()), red, {0, 0, 0});
  auto sky = Material::Create(CityShaders::kSky, "TestSky");
  sky->SetColor(CityShaders::kZenithColor, {0, 0, 1, 1});
  sky->SetColor(CityShaders::kHorizonColor, {1, 0, 0, 1});
  // The painter alone, so that nothing is drawn over the covers; kept until the process ends, as the
  // context is.
  struct Painter {
    // Members are built in the order they are declared, and the painter is built from the four
    // above it, so they have to stay ahead of it.
    render::MeshCache meshes;
    render::QuadBatch batch;
    render::FontAtlas font;
    render::TextureCache textures;
    render::ScenePainter painter{meshes, batch, font, textures};
    render::OffscreenTarget target{540, 960};
  };
  // Built on the first run of this line, when SetUp has already made the GL context current.
  static Painter* alone = new Painter();
  // The painter gets a size but no target, so the target has to be bound before it paints.
  alone->target.Bind();
  // Runs a frame so that the cube's changed state is taken in, paints with the given covers and
  // reads the picture back. It skips the fixture's Render, so nothing but the painter touches the
  // target.
  auto paint = [&](const std::vector<Rect>& covers) {
    Frames(1);
    render::RenderStats stats;
    alone->painter.Paint(540, 960, stats, camera, covers);
    return alone->target.ReadPixels();
  };
  // Two covers over the cube's middle (its face spans about 210..330 x 420..540 pixels) and one off the view.
  const std::vector<Rect> covers = {Rect::MinMaxRect(240.4f, 450, 270, 510.6f), Rect::MinMaxRect(270, 470, 300, 490),
                                    Rect::MinMaxRect(-50, -50, -10, -10)};
  // Both backgrounds are tried because a covered pixel must show whatever lies behind the cube, be
  // it the plain clear colour or the sky material's gradient.
  for (bool skybox : {false, true}) {
    SCOPED_TRACE(skybox ? "a skybox" : "no skybox");
    RenderSettings::skybox = skybox ? sky : nullptr;
    cube->gameObject()->SetActive(false);
    // The picture without the cube is the reference for covered pixels, and the one with the cube
    // but no covers is the reference for all others.
    const PixelImage empty = paint({});
    cube->gameObject()->SetActive(true);
    const PixelImage open = paint({}), covered = paint(covers);
    int behind = 0, changed = 0;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x) {
        // Only pixels lying wholly inside a cover count as covered. The first cover runs from x =
        // 240.4 to 270 and from y = 450 to 510.6, so its whole pixels are 241 to 269 and 450 to
        // 509, and pixel column 240 and row 510 must still show the open picture.
        const bool inside = (x >= 241 && x < 270 && y >= 450 && y < 510) || (x >= 270 && x < 300 && y >= 470 && y < 490);
        if (inside) behind += covered.AtScreen(x, y) == empty.AtScreen(x, y);
        else changed += covered.AtScreen(x, y) != open.AtScreen(x, y);
      }
    // The first cover has 29 x 60 = 1740 whole pixels and the second 30 x 20 = 600, together 2340.
    // The third lies off the view and adds none.
    EXPECT_EQ(behind, 29 * 60 + 30 * 20) << "the covers' whole pixels show what is there without the cube";
    EXPECT_EQ(changed, 0) << "the pixels around them stay";
    // Guards against a false pass: if the cube were never drawn, the two checks above would hold
    // as well.
    EXPECT_NE(open.AtScreen(255, 480), empty.AtScreen(255, 480)) << "the cube is there when nothing covers it";
  }
}

TEST_F(SceneDrawingTest, NearerSurfaceHidesFartherOne) {
  MakeCamera();
  auto red = Material::Create("Unlit/Color");
  red->SetColor("_Color", Color::red());
  auto blue = Material::Create("Unlit/Color");
  blue->SetColor("_Color", Color::blue());
  Place(Cube(2, Color::white()), red, {0, 0, 0});
  Place(Cube(6, Color::white()), blue, {0, 0, 6});  // drawn after, but farther
  PixelImage image = Render();
  // The unlit shader gives exact colours. The red face is 9 units away with a half size of 1, a
  // ratio of 1/9, and the blue one 13 away with a half size of 3, a ratio of 3/13. Blue therefore
  // reaches about twice as far from the centre, and the pixel 140 above it falls past red but
  // still on blue.
  EXPECT_EQ(image.AtScreen(270, 480), Color32(255, 0, 0, 255));
  EXPECT_EQ(image.AtScreen(270, 620), Color32(0, 0, 255, 255));
}

TEST_F(SceneDrawingTest, TeamColourWhiteCoefAndEmissionChangeTheBuilding) {
  MakeCamera();
  BuildingShape shape;
  shape.footprint = {6, 6};
  shape.height = 6;
  shape.floors = 2;
  auto material = Material::Create(CityShaders::kTeamColorBuilding, "Building");
  // The model stands on its own y = 0, so lowering it by 3 centres its height of 6 on the camera's
  // axis.
  Place(ProceduralModels::Building(shape), material, {0, -3, 0});
  struct Case {
    const char* what;
    Color team;
    float white;
    float emission;
  };
  // One material serves all cases, so each case sets every value and nothing carries over from the
  // one before.
  const Case cases[] = {{"red team", Color::red(), 0, 0},
                        {"blue team", Color::blue(), 0, 0},
                        {"white mask", Color::red(), 1, 0},
                        {"windows lit", Color::blue(), 0, 1}};
  std::vector<Average> results;
  for (const Case& c : cases) {
    material->SetColor("_teamColor", c.team);
    material->SetFloat("_whiteCoef", c.white);
    material->SetColor("_emissionColor", Color(1, 0.9f, 0.4f, 1));
    material->SetFloat("_emissionPower", c.emission);
    results.push_back(Covered(Render(540, 960, std::string(".") + c.what), 0, 0, 540, 960));
    // Makes sure that the averages come from a building that fills a good part of the picture and
    // not from a few stray pixels.
    EXPECT_GT(results.back().count, 20000) << c.what;
  }
  EXPECT_GT(results[0].r, results[0].b + 40) << "red team";
  EXPECT_GT(results[1].b, results[1].r + 40) << "blue team";
  EXPECT_NEAR(results[2].r, results[2].g, 25) << "white mask: grey, not red";
  EXPECT_NEAR(results[2].g, results[2].b, 25);
  // Compared with the blue case, which differs only in its emission of 0. The emission colour is
  // strongest in red, so lit windows show up in that channel.
  EXPECT_GT(results[3].r, results[1].r + 5) << "lit windows add warm light";
}

TEST_F(SceneDrawingTest, EliteShaderShowsTheTeamColourToo) {
  MakeCamera();
  auto material = Material::Create(CityShaders::kTeamColorElite);
  material->SetColor("_teamColor", Color::green());
  Place(Cube(4, Color::white(), {1, 0}), material, {0, 0, 0});
  Average a = Covered(Render(), 0, 0, 540, 960);
  EXPECT_GT(a.g, a.r + 40);
  EXPECT_GT(a.g, a.b + 40);
}

TEST_F(SceneDrawingTest, BorderFillIntensityShowsTheBandInside) {
  MakeCamera();
  // A band seen face on: inside (vertex alpha 0) everywhere.
  MeshPtr band = render::MeshBuilder().Quad({-3, -3, 0}, {-3, 3, 0}, {3, 3, 0}, {3, -3, 0}, Color(0, 1, 0, 0)).Build("Band");
  auto material = Material::Create(CityShaders::kTerritoryBorder);
  Place(band, material, {0, 0, 0});
  // At 0 the inside must vanish completely and leave exact sky, and at 1 it must be fully opaque
  // green, although the vertex alpha is 0 both times.
  for (float fill : {0.0f, 1.0f}) {
    material->SetFloat("_fillIntensity", fill);
    Color32 c = Render(540, 960, "." + std::to_string(fill)).AtScreen(270, 480);
    if (fill == 0) EXPECT_EQ(c, Sky());
    else EXPECT_EQ(c, Color32(0, 255, 0, 255));
  }
}

TEST_F(SceneDrawingTest, FogFadesFarSurfacesToTheFogColour) {
  MakeCamera();
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0.8f, 0.1f, 0.6f, 1);
  RenderSettings::fogStartDistance = 1;
  // The cube's front face is 9 units from the camera, beyond the fog's end at 5, so the fog
  // replaces the surface colour entirely and the result can be compared exactly.
  RenderSettings::fogEndDistance = 5;
  auto white = Material::Create("Unlit/Color");
  Place(Cube(2, Color::white()), white, {0, 0, 0});
  Color32 c = Render().AtScreen(270, 480);
  EXPECT_EQ(c, Color32(RenderSettings::fogColor));
}

TEST_F(SceneDrawingTest, LineGradientParticlesAndTextMesh) {
  MakeCamera();
  auto* lineGo = GameObject::Create("Arc");
  auto* line = lineGo->AddComponent<LineRenderer>();
  line->SetPositions({{-3, 2, 0}, {3, 2, 0}});
  line->SetWidth(0.6f, 0.6f);
  Gradient g;
  // Colour runs from red to blue along the line, while both alpha keys are 1 and keep it opaque
  // throughout.
  g.SetKeys({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {1, 1}});
  line->SetGradient(g);

  auto* burstGo = GameObject::Create("Burst");
  burstGo->transform()->SetPosition({0, -2, 0});
  auto* burst = burstGo->AddComponent<ParticleSystem>();
  burst->SetStartColor(Color::green());
  burst->Emit(30);

  auto* labelGo = GameObject::Create("Label");
  labelGo->transform()->SetPosition({0, 0, 0});
  auto* label = labelGo->AddComponent<TextMesh>();
  label->SetText("HI");
  label->SetCharacterSize(0.5f);
  label->SetFontSize(20);
  label->SetColor(Color::white());
  PixelImage image = Render();

  Camera* camera = Camera::main();
  Vector3 left = camera->WorldToScreenPoint({-2.8f, 2, 0}), right = camera->WorldToScreenPoint({2.8f, 2, 0});
  Color32 l = image.AtScreen(static_cast<int>(left.x), static_cast<int>(left.y));
  Color32 r = image.AtScreen(static_cast<int>(right.x), static_cast<int>(right.y));
  EXPECT_GT(l.r, 200);
  EXPECT_LT(l.b, 60);
  EXPECT_GT(r.b, 200);
  EXPECT_LT(r.r, 60);
  auto green = [](Color32 c) { return c.g > 120 && c.r < 100 && c.b < 100; };
  Vector3 at = camera->WorldToScreenPoint({0, -2, 0});
  int cx = static_cast<int>(at.x), cy = static_cast<int>(at.y);
  EXPECT_GT(CountPixels(image, cx - 150, cy - 150, cx + 150, cy + 150, green), 100) << "burst billboards near the emitter";
  auto white = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  // The line is red to blue and the burst green, so white pixels here can only come from the
  // label.
  EXPECT_GT(CountPixels(image, 230, 460, 310, 500, white), 50) << "3D text at the screen centre";
}

TEST_F(SceneDrawingTest, AParticleIsDrawnWithItsSystemsPictureColourSizeAndFade) {
  Camera* camera = MakeCamera();
  // A white disc on a clear square: the corners of the particle's quad stay clear.
  render::PixelImage disc(32, 32);
  // Distances are taken from pixel centres to the middle of the picture at 16. The corner pixel is
  // about 21.9 away, well past the radius of 15, and stays clear.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (std::hypot(x + 0.5f - 16, y + 0.5f - 16) < 15) disc.Set(x, y, {255, 255, 255, 255});
  render::SpriteLibrary::Register("Test/Disc", disc);
  auto* system = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
  system->SetStartColor(Color::red());
  // With no offset, speed or gravity the particle stays at the emitter, and equal start and end
  // sizes keep it 3 units wide, so only the fade changes over time.
  system->SetLook({.sprite = "Test/Disc", .lifetime = 2, .startSize = 3, .endSize = 3, .startOffset = 0, .speed = 0,
                   .gravity = 0, .fadeFrom = 0.5f});
  system->Emit(1);

  auto at = [camera](Vector3 world) {
    Vector3 p = camera->WorldToScreenPoint(world);
    return std::pair{static_cast<int>(p.x), static_cast<int>(p.y)};
  };
  struct Probe {
    Vector3 world;
    const char* what;
    bool red;
  };
  // The quad reaches 1.5 from its middle and the disc 15/16 of that, about 1.41. The point 1.2 is
  // on the disc, the corner point is about 1.91 away and so off the disc but still on the quad,
  // and 1.8 is past both.
  const Probe probes[] = {{{0, 0, 0}, "the disc's middle", true},
                          {{1.2f, 0, 0}, "inside the disc near its edge", true},
                          {{1.35f, 1.35f, 0}, "the quad's corner outside the disc", false},
                          {{1.8f, 0, 0}, "beyond the particle's size", false}};
  PixelImage fresh = Render();
  for (const Probe& probe : probes) {
    auto [x, y] = at(probe.world);
    Color32 c = fresh.AtScreen(x, y);
    if (probe.red) {
      EXPECT_TRUE(c.r > 220 && c.g < 40 && c.b < 40) << probe.what;
    } else {
      EXPECT_EQ(c, Sky()) << probe.what;
    }
  }
  // Three quarters of its life: half way through the fade, half red over the sky.
  Frames(89);
  PixelImage faded = Render();
  auto [x, y] = at({0, 0, 0});
  Color32 c = faded.AtScreen(x, y);
  // Red at half strength over the sky gives the mean of the two, and since the particle has no
  // green, half of the sky's green remains. The tolerance allows for the fade not being exactly at
  // its middle.
  EXPECT_NEAR(c.r, (255 + Sky().r) / 2, 20);
  EXPECT_NEAR(c.g, Sky().g / 2, 20);
  // Past its lifetime it is gone.
  Frames(40);
  EXPECT_EQ(Render().AtScreen(x, y), Sky());
}

TEST_F(SceneDrawingTest, SpritesShowTheirPictureOrAFlatTintAndLeftAlignedTextStartsAtItsObject) {
  MakeCamera();
  render::PixelImage picture(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) picture.Set(x, y, {255, 0, 0, 255});
  render::SpriteLibrary::Register("Test/RedSquare", picture);
  auto* pictured = GameObject::Create("Pictured")->AddComponent<SpriteRenderer>();
  pictured->transform()->SetPosition({-2.5f, 2, 0});
  pictured->SetSprite("Test/RedSquare");
  pictured->SetSize({2, 2});
  auto* flat = GameObject::Create("Flat")->AddComponent<SpriteRenderer>();
  flat->transform()->SetPosition({2.5f, 2, 0});
  // No picture is registered under this name, so the sprite must fall back to a flat rectangle in
  // its own colour.
  flat->SetSprite("Test/NoSuchPicture");
  flat->SetColor(Color::green());
  flat->SetSize({2, 2});
  auto* text = GameObject::Create("Left")->AddComponent<TextMesh>();
  text->transform()->SetPosition({0, -2, 0});
  text->SetText("WWWW");
  text->SetCharacterSize(0.5f);
  text->SetFontSize(20);
  text->SetLeftAligned(true);
  PixelImage image = Render();
  // The registry outlives the test, so the picture is taken out again, but only once the frame
  // that uses it has been drawn and read back.
  render::SpriteLibrary::Unregister("Test/RedSquare");

  Camera* camera = Camera::main();
  auto at = [&](Vector3 world) {
    Vector3 p = camera->WorldToScreenPoint(world);
    return image.AtScreen(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const Color32 red = at({-2.5f, 2, 0}), green = at({2.5f, 2, 0});
  EXPECT_TRUE(red.r > 220 && red.g < 40 && red.b < 40) << int(red.r) << "," << int(red.g) << "," << int(red.b);
  EXPECT_TRUE(green.g > 220 && green.r < 40 && green.b < 40) << int(green.r) << "," << int(green.g) << "," << int(green.b);
  // A sprite of height 2 centred at y = 2 ends at y = 3, so this point is above it.
  EXPECT_EQ(at({-2.5f, 3.5f, 0}), Sky()) << "a sprite keeps to its size";
  auto white = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  Vector3 origin = camera->WorldToScreenPoint({0, -2, 0});
  int ox = static_cast<int>(origin.x), oy = static_cast<int>(origin.y);
  EXPECT_GT(CountPixels(image, ox, oy - 20, ox + 150, oy + 20, white), 50) << "the text runs right of its object";
  // The strip stops 2 pixels short of the object, which leaves room for a glyph's edge at the
  // starting point.
  EXPECT_EQ(CountPixels(image, ox - 150, oy - 20, ox - 2, oy + 20, white), 0) << "and not left of it";
}

TEST_F(SceneDrawingTest, ProceduralModelsStandOnTheGroundAtTheirSize) {
  struct Case {
    const char* what;
    MeshPtr mesh;
    Vector3 size;
  };
  BuildingShape tall;
  tall.footprint = {8, 12};
  tall.height = 30;
  tall.roofKind = RoofKind::Gable;
  tall.roofHeight = 4;
  // Sizes are x, y, z of the finished mesh, including parts that reach past the footprint. The
  // gable building is 30 + 4 = 34 high and 0.6 wider than its footprint both ways, and the road's
  // length of 40 runs along z.
  const Case cases[] = {
      {"gable building", ProceduralModels::Building(tall), {8.6f, 34, 12.6f}},
      {"road", ProceduralModels::Road(40, 6), {6, 0.025f, 40}},
      {"slab", ProceduralModels::Slab({20, 20}, 0.5f, Color::gray()), {20, 0.5f, 20}},
      {"scaffolding", ProceduralModels::Scaffolding({10, 10}, 12, 3), {10.25f, 12.125f, 10.25f}},
      {"ghost", ProceduralModels::Ghost({10, 10}, 8), {10, 8, 10}},
  };
  for (const Case& c : cases) {
    const Bounds& b = c.mesh->bounds();
    // The lowest point has to be at 0, because placing a model at ground height relies on it.
    EXPECT_NEAR(b.min().y, 0, 0.01f) << c.what;
    EXPECT_NEAR(b.size().x, c.size.x, 0.01f) << c.what;
    EXPECT_NEAR(b.size().y, c.size.y, 0.01f) << c.what;
    EXPECT_NEAR(b.size().z, c.size.z, 0.01f) << c.what;
    // Every vertex needs its own uv2 entry, in meshes without special surfaces too.
    EXPECT_EQ(c.mesh->uv2().size(), c.mesh->vertices().size()) << c.what;
  }
}

}  // namespace
}  // namespace eng::testing

namespace eng::testing {
namespace {

// A grey ground seen from above with a tall box on it, lit by the main light from the side.
class ShadowAndGradeTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The skip in the base SetUp only returns from that function, so without this check the scene
    // would still be built on a machine that has no context.
    if (IsSkipped()) return;
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    // A hair off the vertical, so that the view direction is not parallel to the y axis, which
    // would leave the camera's turn about it undefined.
    go->transform()->SetPosition({0, 30, -0.01f});
    go->transform()->LookAt({0, 0, 0});
    camera = go->AddComponent<Camera>();
    data = go->AddComponent<CameraRenderData>();
    auto* sun = GameObject::Create("Sun");
    sun->SetTag("MainLight");
    sun->transform()->SetRotation(Quaternion::Euler(50, 60, 0));
    light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Soft;
    auto grey = Material::Create("Standard");
    Add(render::MeshBuilder().Box({}, {40, 0.02f, 40}, Color::grey(), {}, true).Build("Ground"), grey, {0, 0, 0});
    // Lifted by half its height, so that the tower stands on the ground and reaches from 0 to 6.
    Add(render::MeshBuilder().Box({}, {2, 6, 2}, Color::white(), {}, true).Build("Tower"), grey, {0, 3, 0});
  }
  void TearDown() override {
    // The quality level is global and the shadow cases change it, so it must not reach the next
    // test.
    QualitySettings::Reset();
    RenderTest::TearDown();
  }
  // The mesh's name is read before the mesh is moved away, so these lines have to keep their
  // order.
  void Add(MeshPtr mesh, MaterialPtr material, Vector3 position) {
    auto* go = GameObject::Create(mesh->name());
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
  }
  // Ground pixels clearly darker than the lit grey.
  int DarkPixels(const PixelImage& image) {
    // Counts over the whole picture, so the tower and any background have to stay brighter than
    // this limit for the unshadowed cases to pass.
    return CountPixels(image, 0, 0, 540, 960, [](Color32 c) { return c.r < 95 && c.g < 95; });
  }
  // These three are set in SetUp for the tests to change between renders, and they stay null when
  // the test is skipped.
  Camera* camera = nullptr;
  CameraRenderData* data = nullptr;
  Light* light = nullptr;
};

TEST_F(ShadowAndGradeTest, TheMainLightsShadowFallsOnTheGroundAsTheCameraQualityAndLightAllow) {
  struct Case {
    const char* what;
    bool cameraShadows;
    LightShadows lightShadows;
    int quality;
    bool drawn;
    bool soft;
  };
  // The first two cases differ only in quality and show that level 1 keeps the shadow but makes it
  // hard. Each of the last three turns off a single one of the three conditions, which must be
  // enough to remove the shadow.
  const Case cases[] = {
      {"soft shadows at High", true, LightShadows::Soft, 2, true, true},
      {"soft shadows drawn hard at Medium", true, LightShadows::Soft, 1, true, false},
      {"no shadows at Low", true, LightShadows::Soft, 0, false, false},
      {"camera draws no shadows", false, LightShadows::Soft, 2, false, false},
      {"light casts none", true, LightShadows::None, 2, false, false},
  };
  for (const Case& c : cases) {
    data->renderShadows = c.cameraShadows;
    light->shadows = c.lightShadows;
    QualitySettings::SetQualityLevel(c.quality);
    // The loop variable is a reference into the array, so the pointer difference is the case's
    // index and gives the dumped pictures the suffixes _0 to _4.
    PixelImage image = Render(540, 960, std::string("_") + std::to_string(&c - cases));
    // The statistics belong to the latest Render, so they are read before the next case draws.
    EXPECT_EQ(renderer().stats().shadowsDrawn > 0, c.drawn) << c.what;
    EXPECT_EQ(renderer().stats().softShadows, c.soft) << c.what;
    // The wide gap between the two limits keeps a few dark edge pixels from being taken for a
    // shadow, or a faint shadow from passing as none.
    if (c.drawn)
      EXPECT_GT(DarkPixels(image), 500) << c.what;
    else
      EXPECT_LT(DarkPixels(image), 50) << c.what;
  }
}

TEST_F(ShadowAndGradeTest, PostProcessingGradesTheImageByTheVolumesAndTheAntialiasingModeIsRecorded) {
  auto* volume = GameObject::Create("Grade")->AddComponent<Volume>();
  // Exposure counts in stops, so -1 multiplies the light by 2 to the power of -1, which is one
  // half.
  volume->colorAdjustments.postExposure = -1;
  data->antialiasing = AntialiasingMode::SubpixelMorphologicalAntiAliasing;
  light->shadows = LightShadows::None;
  data->renderPostProcessing = false;
  // High in the picture, away from the tower in the middle. This ungraded pixel is the reference
  // for both later renders.
  const Color32 plain = Render().AtScreen(270, 900);
  EXPECT_FALSE(renderer().stats().postProcessing);
  data->renderPostProcessing = true;
  const Color32 graded = Render().AtScreen(270, 900);
  EXPECT_TRUE(renderer().stats().postProcessing);
  EXPECT_EQ(renderer().stats().antialiasing, 2);
  // A plain value of 120, for example, must come out between 57 and 63.
  EXPECT_NEAR(graded.r, plain.r / 2, 3) << "one stop darker";
  EXPECT_NEAR(graded.g, plain.g / 2, 3);
  // Post-processing stays on here, so an exact match shows that a volume of weight 0 adds nothing
  // and that the pass itself leaves this pixel's colour alone.
  volume->SetWeight(0);
  EXPECT_EQ(Render().AtScreen(270, 900), plain) << "a volume without weight leaves the image";
}

}  // namespace
}  // namespace eng::testing
