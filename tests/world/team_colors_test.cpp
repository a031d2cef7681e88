// Team colours on the authored city: the street colours and the player's choice, the shared material copies,
// buildings taking their owner's colour, the capture colour, and the territory bands.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/world/world_fixture.h"
#include "world/material_extentions.h"
#include "world/outline_builder.h"
#include "world/street_point.h"
#include "world/team_color_controller.h"
#include "world/team_color_getter.h"
#include "world/team_color_setter.h"

namespace {

using eng::Color;

std::vector<Color> Palette(int size) {
  std::vector<Color> colors;
  // Red rises by 0.01 with each id while the other channels stay the same, so a colour tells its
  // id: id 3 has red 0.03.
  for (int i = 0; i < size; ++i) colors.push_back({static_cast<float>(i) / 100, 0.5f, 1, 1});
  return colors;
}

// Gives each test a freshly loaded city, the player "A" and an empty material cache; the palette
// and the bound streets are left to the test.
class TeamColorsTest : public test::WorldSceneTest {
 protected:
  void SetUp() override {
    WorldSceneTest::SetUp();
    // The cache is static, so copies made in an earlier test must go before the city loads.
    TeamColorGetter::Clear();
    LoginController::LoginResponse.data._id = "A";
    LoadCity();
    // The controller is read only after the load, because it comes with the scene.
    controller = TeamColorController::Instance;
    ASSERT_NE(controller, nullptr);
    _source = eng::Material::Create("Custom/TeamColorBuildingShader", "House");
  }
  void TearDown() override {
    TeamColorGetter::Clear();
    WorldSceneTest::TearDown();
  }
  // Opens one segment as well as naming the owner, since territory bands need open plots. Ten
  // frames let the work that follows finish.
  static StreetPoint* Bind(int id, const std::string& owner) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    slot->Init(owner, "s" + owner);
    slot->OpenAnotherSegment(nullptr);
    Frames(10);
    return slot;
  }
  // An object with one team-colour renderer wearing the template material, and its setter.
  TeamColorSetter* Building(const std::string& name) {
    auto* go = eng::GameObject::Create(name);
    go->AddComponent<eng::MeshFilter>();
    // The renderer wears the template before the setter initialises, so Worn can later compare the
    // setter's renderer with that very material.
    go->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(_source);
    auto* setter = go->AddComponent<TeamColorSetter>();
    setter->InicilizeColors();
    return setter;
  }
  static eng::MaterialPtr Worn(const TeamColorSetter* setter) { return setter->_meshRenderers.at(0)->sharedMaterial(); }
  // Looks up the slot's present colour id and then the palette, so it gives a newly chosen colour
  // at once, even while buildings still wear the old one.
  Color ColorOfSlot(int slot) const {
    return controller->TeamColorPaletteObj._teamColors.at(static_cast<size_t>(TeamColorController::GetColorId(slot)));
  }
  // Steps frames of 0.1 s. The added 0.5 rounds to the nearest count, so 2.3 s gives 23 frames
  // even if the product falls just short of 23.
  static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10 + 0.5f), 0.1); }

  eng::TempDataDir _dataDir;
  TeamColorController* controller = nullptr;
  eng::MaterialPtr _source;
};

struct SwapCase {
  const char* name;
  int paletteSize;
  // Empty means that no choice has been saved yet. It cannot be written as 0, because 0 is a valid
  // colour id.
  std::optional<int> stored;
  int playerSlot;
  std::map<int, int> expected;  // slot -> colour id
};

class PlayerColourChoiceTest : public TeamColorsTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(PlayerColourChoiceTest, SwapsWithTheFirstStreetHoldingItAndIsStored) {
  const SwapCase& c = GetParam();
  // Must be stored before the controller initialises, which is when the choice is read.
  if (c.stored) eng::PlayerPrefs::SetInt("PlayerTeamColor", *c.stored);
  controller->TeamColorPaletteObj._teamColors = Palette(c.paletteSize);
  StreetPoint::GetStreetPointById(c.playerSlot)->Init("A", "sA");
  controller->Initialize();
  // With 15 colours and no choice stored, slot 2 takes colour 0. Slot 15 is the first with 15 % 15
  // = 0, so it gets the 2 in exchange, while slot 30 keeps its 0. In the last case slot 20 gives
  // its 20 % 15 = 5 to slot 3.
  for (auto [slot, colorId] : c.expected) EXPECT_EQ(TeamColorController::GetColorId(slot), colorId) << "slot " << slot;
  // On a first start the default choice 0 is written. When nobody holds the stored 55, it stays
  // stored although the player's slot goes on with its own id 2.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerTeamColor", -1), c.stored.value_or(0)) << "the choice is stored";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerColourChoiceTest,
    ::testing::Values(
        // Slot 15 holds 0 by the modulo rule and takes the player's 2.
        SwapCase{"FirstStart", 15, std::nullopt, 2, {{2, 0}, {15, 2}, {30, 0}, {1, 1}}},
        // 60 colours, 48 slots: nobody holds 55, so nothing moves.
        SwapCase{"AnIdNobodyHolds", 60, 55, 2, {{2, 2}, {48, 48}, {1, 1}}},
        // Slots 3, 18, 33 and 48 hold 3: the first gives it up.
        SwapCase{"MoreSlotsThanColours", 15, 3, 20, {{20, 3}, {3, 5}, {18, 3}, {33, 3}, {48, 3}}}),
    [](const ::testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

TEST_F(TeamColorsTest, WithoutAStreetThePlayersChoiceIsNeitherMadeNorStored) {
  controller->TeamColorPaletteObj._teamColors = Palette(15);
  // Nobody has bound a slot to "A", so both messages are expected; they have to be announced
  // before the calls that log them.
  _errors.Expect("There is no street A");
  _errors.Expect("Not founded street");
  controller->Initialize();
  controller->ChangePlayerTeamColor(4);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("PlayerTeamColor"));
  // Slot 4 holds colour 4 by the modulo rule, so a swap for the player would have taken it away
  // from here.
  EXPECT_EQ(TeamColorController::GetColorId(4), 4);
}

TEST_F(TeamColorsTest, TheCacheHoldsOneCopyPerSourceAndColourOfThePalette) {
  controller->TeamColorPaletteObj._teamColors = Palette(3);
  eng::MaterialPtr blue = TeamColorGetter::GetTeamColorMaterial(_source, 2);
  ASSERT_NE(blue, nullptr);
  // Compares pointers: the second request must return the same copy and not an equal one.
  EXPECT_EQ(TeamColorGetter::GetTeamColorMaterial(_source, 2), blue) << "shared by every building of that colour";
  EXPECT_EQ(blue->GetColor("_teamColor"), Palette(3)[2]);
  EXPECT_EQ(blue->name().rfind("InstancedTeamColorMat_", 0), 0u);
  EXPECT_FALSE(_source->HasProperty("_whiteCoef"));
  // Changes the copies of colour 2 only; neither the source nor the copy for colour 0 gains the
  // property.
  TeamColorGetter::ChangeParamInColorFamily(2, "_whiteCoef", 1);
  EXPECT_FLOAT_EQ(blue->GetFloat("_whiteCoef"), 1);
  EXPECT_FALSE(TeamColorGetter::GetTeamColorMaterial(_source, 0)->HasProperty("_whiteCoef"));
  // One source makes one family, and the total of two counts the copies for colours 2 and 0. The
  // latter was made by the check just above, so the order of these lines matters.
  EXPECT_EQ(TeamColorGetter::GetInfo(), "Materials familys: 1 | Materials total: 2");

  _errors.Expect("No team colour material for colour id");
  // A palette of three has the ids 0 to 2, so 3 is the first one past its end.
  for (int outside : {3, -1, 14}) EXPECT_EQ(TeamColorGetter::GetTeamColorMaterial(_source, outside), nullptr) << outside;
  _errors.Expect("No team colour palette");
  controller->TeamColorPaletteObj._teamColors.clear();
  // Colour 0 already has a cached copy from before, yet the answer is null: an empty palette
  // counts before the cache does.
  EXPECT_EQ(TeamColorGetter::GetTeamColorMaterial(_source, 0), nullptr) << "an empty palette makes no copy";
  _errors.Expect("Out of bounds array");
  // A colour asked for by id falls back to black and logs an error when the palette has no such
  // entry.
  EXPECT_EQ(TeamColorController::GetColorByColorId(0), Color::black());
}

class SlotThenColoursTest : public TeamColorsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SlotThenColoursTest, ABuildingKeepsItsTemplateMaterialUntilItsOwnersSlotAndTheColoursAreKnown) {
  const bool coloursFirst = GetParam();
  controller->TeamColorPaletteObj._teamColors = Palette(15);
  // The player becomes C, who has no street yet, so initialising the colours first logs the two
  // missing-street messages expected below.
  LoginController::LoginResponse.data._id = "C";
  if (coloursFirst) {
    _errors.Expect("There is no street C");
    _errors.Expect("Not founded street");
    controller->Initialize();
  }
  TeamColorSetter* setter = Building("House");
  setter->SetOwnerId("C");
  Frames(5);
  // Five frames pass and the building still wears the very template object, not a copy in a
  // default colour.
  EXPECT_EQ(Worn(setter), _source) << "C has no street yet";
  Bind(7, "C");
  if (!coloursFirst) {
    EXPECT_EQ(Worn(setter), _source) << "no colours yet";
    controller->Initialize();
  }
  // Whichever of the two came last, two more frames are enough for the building to take its
  // colour.
  Frames(2);
  EXPECT_EQ(setter->GetStreetId(), 7);
  ASSERT_NE(Worn(setter), _source);
  EXPECT_EQ(Worn(setter)->GetColor("_teamColor"), ColorOfSlot(7));
}

INSTANTIATE_TEST_SUITE_P(Order, SlotThenColoursTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ColoursFirst" : "SlotFirst");
                         });

TEST_F(TeamColorsTest, AssetChangesAndShopPurchasesPutTheCurrentColoursOnTheBuildings) {
  controller->TeamColorPaletteObj._teamColors = Palette(15);
  LoginController::LoginResponse.data._id = "C";
  Bind(7, "C");
  controller->Initialize();
  TeamColorSetter* setter = Building("House");
  setter->SetOwnerId("C");
  Frames(2);
  for (eng::Event<>* event : {&LoginController::OnAssetsChanged, &TeamColorController::OnShopPurchaseDone}) {
    // Moves on by one id and wraps at the palette's end, 14 to 0, so the new colour is valid and
    // differs from the one worn.
    const int next = (TeamColorController::GetColorId(7) + 1) % 15;
    controller->ChangePlayerTeamColor(next);
    // The choice changes the slot's colour at once but leaves the building's material alone until
    // one of the events is raised.
    EXPECT_NE(Worn(setter)->GetColor("_teamColor"), ColorOfSlot(7)) << "not yet worn";
    event->Raise();
    // Read without a frame in between, so the buildings must be recoloured during the event
    // itself.
    EXPECT_EQ(Worn(setter)->GetColor("_teamColor"), ColorOfSlot(7));
  }
}

TEST_F(TeamColorsTest, ABuildingWaitsForItsOwnersStreetAsLongAsItTakesAndWearsNoOtherColourMeanwhile) {
  controller->TeamColorPaletteObj._teamColors = Palette(15);
  Bind(2, "A");
  controller->Initialize();
  TeamColorSetter* gone = Building("Gone");
  gone->SetOwnerId("C");
  TeamColorSetter* lonely = Building("Lonely");
  lonely->SetOwnerId("D");
  // The building is destroyed while it still waits for C's street, which opens only afterwards;
  // the wait must end with the building.
  eng::Destroy(gone->gameObject());
  Frames(2);
  Bind(7, "C");
  // This is 900 frames of 0.1 s, enough to show that the wait for D does not run out.
  Seconds(90);
  eng::LogCapture log;
  // A forced update of a building without a street logs a warning and leaves its material as it
  // was.
  TeamColorSetter::UpdateAllColors();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No _streetId in Lonely"));
  EXPECT_EQ(Worn(lonely), _source) << "neither slot 0's colour nor the player's";
  // -1 stands for a slot not yet known, which keeps it apart from slot 0.
  EXPECT_EQ(lonely->GetStreetId(), -1);
  Bind(8, "D");
  Frames(2);
  EXPECT_EQ(lonely->GetStreetId(), 8);
  ASSERT_NE(Worn(lonely), _source);
  EXPECT_EQ(Worn(lonely)->GetColor("_teamColor"), ColorOfSlot(8));
}

TEST_F(TeamColorsTest, ACaptureShowsTheOldOwnersColourForTwoAndAHalfSecondsThenTheNewOne) {
  controller->TeamColorPaletteObj._teamColors = Palette(15);
  Bind(2, "A");
  Bind(3, "B");
  controller->Initialize();
  TeamColorSetter* setter = Building("Captured");
  setter->SetOwnerId("A");
  Frames(5);
  const Color old = ColorOfSlot(2), captor = ColorOfSlot(3);
  // Makes sure that the old colour is really worn before the capture, as the later moments compare
  // against it.
  ASSERT_EQ(Worn(setter)->GetColor("_teamColor"), old);
  // The capture reaction, then the building's regular update to its new owner in the same frame.
  setter->SetOwnerTemporary("A", 2.5f);
  // The new owner is recorded while the temporary one still runs, and must neither end nor shorten
  // the 2.5 s.
  setter->SetOwnerId("B");
  struct Moment {
    float after;
    Color expected;
  };
  float elapsed = 0;
  // The moments count from the capture and lie on both sides of 2.5 s. Only the difference is
  // stepped each time: 0.5, 1.8, 0.6 and 2.1 s.
  for (Moment m : {Moment{0.5f, old}, Moment{2.3f, old}, Moment{2.9f, captor}, Moment{5, captor}}) {
    Seconds(m.after - elapsed);
    elapsed = m.after;
    EXPECT_EQ(Worn(setter)->GetColor("_teamColor"), m.expected) << "after " << m.after << " s";
  }
  EXPECT_FALSE(setter->HasTemporaryOwner());
  EXPECT_EQ(setter->GetOwnerId(), "B");
}

TEST_F(TeamColorsTest, AForeignMaterialStaysUntilItIsTakenOff) {
  controller->TeamColorPaletteObj._teamColors = Palette(15);
  Bind(2, "A");
  controller->Initialize();
  TeamColorSetter* first = Building("First");
  TeamColorSetter* second = Building("Second");
  first->SetOwnerId("A");
  second->SetOwnerId("A");
  Frames(5);
  // Kept as a pointer, so the end of the test can show that the same shared copy returns and not a
  // new one of equal colour.
  const eng::MaterialPtr colour = Worn(first);
  auto height = eng::Material::Create("Standard", "Height");
  first->SetMaterialTemporaly(height);
  second->SetMaterialTemporaly(height);
  _errors.Expect("_temporalMaterial!= null in");
  eng::LogCapture log;
  // An update that meets a temporary material logs an error for that building and leaves the
  // material on.
  TeamColorSetter::UpdateAllColors();
  EXPECT_EQ(log.Count("_temporalMaterial!= null in"), 2u) << "one error per building";
  EXPECT_EQ(Worn(first), height);
  TeamColorSetter::UnsetMaterialTemporalyAll(true);
  EXPECT_EQ(Worn(first), colour);
  EXPECT_EQ(Worn(second), colour);
}

TEST(MaterialExtentionsTest, ACopyHasTheShadingProgramAndPropertiesAndChangesAlone) {
  auto original = eng::Material::Create("Custom/TeamColorBuildingShader", "House");
  original->SetFloat("_whiteCoef", 0.5f);
  original->SetColor("_teamColor", Color::red());
  original->SetTexture("_MainTex", "Bricks");
  eng::MaterialPtr copy = MaterialExtentions::CreateCopy(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  // The shading program is compared for equality, while the copy as a whole must be a different
  // object.
  EXPECT_EQ(copy->shader(), original->shader());
  EXPECT_EQ(copy->GetFloat("_whiteCoef"), 0.5f);
  EXPECT_EQ(copy->GetColor("_teamColor"), Color::red());
  EXPECT_EQ(copy->GetTexture("_MainTex"), "Bricks");
  copy->SetFloat("_whiteCoef", 1);
  // The copy's value was changed to 1 just above; the original must still have its 0.5.
  EXPECT_EQ(original->GetFloat("_whiteCoef"), 0.5f);
  EXPECT_EQ(MaterialExtentions::CreateCopy(nullptr), nullptr);
}

// Positions on a grid of 30-unit cells; k is the vertex of a patch (k0 at +x +z, k4 the centre).
TEST(OutlineMeshTest, PatchesAreOpaqueOnTheEdgeOfTheOccupiedCellsAndClearInside) {
  const Color red{1, 0, 0, 0.8f};
  struct Case {
    const char* name;
    std::vector<eng::Vector3> positions;
    std::vector<float> alphas;  // 9 per position
    eng::Vector3 firstCentre;
  };
  // The vertices run from +x to -x and within each row from +z to -z, so k1 is the middle of the
  // +x side and k7 that of the -x side. With two cells the shared side is clear at k1 of the first
  // and k7 of the second; its corners stay at 0.8 because they also touch free cells.
  const std::vector<Case> cases{
      {"none", {}, {}, {}},
      {"one cell", {{15, 0, 15}}, {0.8f, 0.8f, 0.8f, 0.8f, 0, 0.8f, 0.8f, 0.8f, 0.8f}, {15, 0, 15}},
      // The shared side (+x of the first, -x of the second) stays clear in its middle.
      {"two adjacent cells",
       {{15, 0, 15}, {45, 0, 15}},
       {0.8f, 0, 0.8f, 0.8f, 0, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0, 0.8f, 0.8f, 0, 0.8f},
       {15, 0, 15}},
      // Centred on the position, coloured by its cell (0, 0).
      {"off-centre position", {{22, 0, 4}}, {0.8f, 0.8f, 0.8f, 0.8f, 0, 0.8f, 0.8f, 0.8f, 0.8f}, {22, 0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Vector3 offset;
    eng::MeshPtr mesh = OutlineBuilder::GenerateOutlineMesh(c.positions, 30, offset, red);
    const size_t n = c.positions.size();
    ASSERT_EQ(mesh->vertices().size(), 9 * n);
    // Nine vertices span two by two squares; four squares of two triangles with three indices each
    // make 24.
    EXPECT_EQ(mesh->triangles().size(), 24 * n);
    EXPECT_EQ(mesh->uv().size(), 9 * n);
    EXPECT_EQ(mesh->normals(), std::vector<eng::Vector3>(9 * n, eng::Vector3{0, 1, 0}));
    ASSERT_EQ(mesh->colors().size(), c.alphas.size());
    for (size_t k = 0; k < c.alphas.size(); ++k) {
      EXPECT_FLOAT_EQ(mesh->colors()[k].a, c.alphas[k]) << "vertex " << k;
      EXPECT_FLOAT_EQ(mesh->colors()[k].r, 1);
    }
    // Without positions the mesh is empty, so there is no patch whose vertices could be read
    // below.
    if (n == 0) continue;
    const auto& v = mesh->vertices();
    auto near = [](eng::Vector3 a, eng::Vector3 b) { return std::abs(a.x - b.x) < 1e-4f && a.y == b.y && std::abs(a.z - b.z) < 1e-4f; };
    EXPECT_TRUE(near(v[4], c.firstCentre));
    // The patch reaches 15 units either way from the position itself, so the one at (22, 4) has
    // this corner at (37, 19), outside the cell that decides its colour.
    EXPECT_TRUE(near(v[0], c.firstCentre + eng::Vector3{15, 0, 15}));
    EXPECT_TRUE(near(v[8], c.firstCentre + eng::Vector3{-15, 0, -15}));
    // The texture coordinates go in steps of a third, so they run from 0 at k8 to 2/3 at k0 and do
    // not reach 1.
    EXPECT_EQ(mesh->uv()[0], eng::Vector2(2.0f / 3, 2.0f / 3));
    EXPECT_EQ(mesh->uv()[8], eng::Vector2(0, 0));
    // These are the two triangles of the first square, which has the corners k0, k1, k3 and k4.
    EXPECT_EQ(std::vector<int>(mesh->triangles().begin(), mesh->triangles().begin() + 6),
              (std::vector<int>{1, 4, 0, 4, 3, 0}));
    EXPECT_EQ(offset, eng::Vector3(0, 0, 0));
  }
}

TEST_F(TeamColorsTest, EveryStreetHasItsBandThePlayersFilledAndDisputesTheirOwn) {
  controller->TeamColorPaletteObj._teamColors = Palette(15);
  Bind(2, "A");
  Bind(3, "B");
  controller->Initialize();
  controller->RefreshOutlines();
  // The entry is used without a check, so the slot must be one that the controller has a builder
  // for.
  auto band = [](int slot) { return TeamColorController::_streetPointsNBuilders.find(slot)->second.outlineBuilder.get(); };
  auto mesh = [](OutlineBuilder* b) { return b->meshFilter()->sharedMesh(); };
  ASSERT_NE(band(2), nullptr);
  ASSERT_GT(mesh(band(2))->vertexCount(), 0) << "the open segment's plots";
  // After a first start the player's slot 2 has colour 0 with red 0, while slot 3 keeps red 0.03,
  // so the red channel alone tells the bands apart.
  EXPECT_FLOAT_EQ(mesh(band(2))->colors()[0].r, ColorOfSlot(2).r);
  EXPECT_FLOAT_EQ(mesh(band(3))->colors()[0].r, ColorOfSlot(3).r);
  EXPECT_EQ(band(2)->transform()->position(), eng::Vector3(0, 1, 0));
  // A slot without open plots still has a builder; its mesh is merely empty.
  EXPECT_EQ(mesh(band(5))->vertexCount(), 0) << "an unbound slot has no open plots";
  EXPECT_FLOAT_EQ(band(2)->meshRenderer()->sharedMaterial()->GetFloat("_fillIntensity"), 0.3f);
  // The fill is set on the player's band alone, so that band needs a material of its own; a change
  // to the shared one would fill the other bands too.
  EXPECT_NE(band(2)->meshRenderer()->sharedMaterial(), controller->_defaultBorderMatrial) << "a copy of its own";
  EXPECT_EQ(band(3)->meshRenderer()->sharedMaterial(), controller->_defaultBorderMatrial);
  EXPECT_EQ(band(5)->meshRenderer()->sharedMaterial(), controller->_defaultBorderMatrial);

  // A's right plots share their cells with B's left plots.
  OutlineBuilder* dispute = controller->DisputePlayerBuilder();
  ASSERT_GT(mesh(dispute)->vertexCount(), 0);
  EXPECT_FLOAT_EQ(mesh(dispute)->colors()[0].r, ColorOfSlot(2).r);
  // Only A and B hold streets here, so there are no two enemies whose plots could meet.
  EXPECT_EQ(mesh(controller->DisputeEnemyBuilder())->vertexCount(), 0);
  // The dispute band lies 0.1 below the ordinary bands, so the two do not share a plane.
  EXPECT_EQ(dispute->transform()->position(), eng::Vector3(0, 0.9f, 0));

  controller->DisplayEnemysTerritory = false;
  // The switch takes effect on the refresh, which turns off the enemy's band object but still
  // draws the dispute with that enemy.
  controller->RefreshOutlines();
  EXPECT_TRUE(band(2)->gameObject()->activeSelf());
  EXPECT_FALSE(band(3)->gameObject()->activeSelf());
  EXPECT_GT(mesh(dispute)->vertexCount(), 0) << "dispute bands still drawn";

  // The elite border follows the player's own assets, so after the refresh slot 2 takes the elite
  // colour and B's slot 3 does not count as elite.
  LoginController::LoginResponse.data.assets.fencingColor = true;
  controller->RefreshOutlines();
  EXPECT_EQ(band(2)->meshRenderer()->sharedMaterial()->GetColor("_Color"), controller->_eliteBorderMatrial->GetColor("_Color"));
  EXPECT_FALSE(controller->IsEliteBorder(3));
}

}  // namespace
