// The colour masks over the authored city: what buildings and ground show under each mask, the tenant tint
// and the colours of the information map's heat maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/scene3d/mesh_renderer.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "tests/support/owned_streets.h"
#include "tests/world/world_fixture.h"
#include "world/build_point.h"
#include "world/complex_colorized.h"
#include "world/main_colorizer.h"
#include "world/mask_colors.h"
#include "world/simple_colorized.h"
#include "world/street_point.h"
#include "world/team_color_controller.h"
#include "world/team_color_getter.h"
#include "world/terrain_colorizer.h"

namespace {

using Build = BuildsController::Build;
using BuildType = BuildsCatalogController::BuildType;
using Mask = ComplexColorized::MaskType;

// Raises masks over a city with one building of the player "A" and one of a neighbour "B", and
// compares the materials their renderers wear with those they wore before. SetUp fills the static
// catalogue, streets and builds, then places both buildings through the same record update that a
// later test uses to change the tenants. Looks are read back as short words, so that tables of
// masks and expected looks can drive the tests. The last tests need no scene and check the heat
// maps' colours against their gradients.
class ColourMasksTest : public test::WorldSceneTest {
 protected:
  void SetUp() override {
    WorldSceneTest::SetUp();
    LoginController::LoginResponse.data._id = "A";
    test::AddOwnedStreets({"A", "B"});
    BuildsController::GameStarted();
    BuildsCatalogController::AllBuilds.Clear();
    BuildType type;
    type._id = "kiosk";
    type.name = "Kiosk";
    type.dwellers.category = "staff";
    // The limits are indexed by the build's level. A level 1 record has room for 10 tenants, so
    // the 5 active ones in Record fill it by half.
    type.dwellers.limits = {4, 10};
    BuildsCatalogController::AllBuilds.Store("kiosk", type);
    LoadCity();
    for (auto [id, owner] : {std::pair{2, "A"}, std::pair{3, "B"}}) {
      StreetPoint* slot = StreetPoint::GetStreetPointById(id);
      slot->Init(owner, std::string("s") + owner);
      slot->OpenAnotherSegment(nullptr);
    }
    Frames(10);
    mine = Place("m", "A", 2);
    theirs = Place("t", "B", 3);
  }
  void TearDown() override {
    // A test may end with a mask still on, so the mask is lifted while the scene's colourables
    // still stand.
    ComplexColorized::OnChangeMask.Raise(Mask::None);
    BuildsController::GameStarted();
    BuildsCatalogController::AllBuilds.Clear();
    WorldSceneTest::TearDown();
  }
  // The street and coordinates are copied from the slot's first plot, so the record finds exactly
  // that plot when it is stored. The slot must already have an opened segment, or there is no
  // first plot to read.
  static Build Record(const std::string& id, const std::string& owner, int slotId) {
    const BuildPoint* point = StreetPoint::GetStreetPointById(slotId)->GetBuildPoints()[0];
    Build build;
    build._id = id;
    build.owner = owner;
    build.typeId = "kiosk";
    build.started = true;
    build.level = 1;
    build.location.streetId = point->StreetId;
    build.position.x = point->XCoord;
    build.position.y = point->CrutchYCoord();
    build.dwellers.totalActive = 5;
    return build;
  }
  // Stores the record, gives the scene two frames to put the building up, then finds its plot by
  // the record's id. A missing plot is reported with EXPECT, because ASSERT cannot be used in a
  // function that returns a value; the caller then gets null.
  static eng::MeshRenderer* Place(const std::string& id, const std::string& owner, int slotId) {
    BuildsController::UpdateBuild(Record(id, owner, slotId));
    Frames(2);
    BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(id);
    EXPECT_NE(point, nullptr) << id;
    return point ? point->GetBuildedBuild()->transform()->Find("Ready")->gameObject()->GetComponent<eng::MeshRenderer>()
                 : nullptr;
  }
  static ComplexColorized* Colorized(const eng::MeshRenderer* renderer) {
    // The search starts at the renderer's own object and goes up, so it serves both the building's
    // "Ready" child and the loose object that carries renderer and colourable together.
    return renderer->gameObject()->GetComponentInParent<ComplexColorized>();
  }
  // "default", "white" or "tint" for what the renderer wears.
  std::string Look(const eng::MeshRenderer* renderer, const eng::MaterialPtr& normal) const {
    const eng::MaterialPtr worn = renderer->sharedMaterial();
    // The caller's normal material is compared first, so "default" means exactly the material
    // captured before the mask, be it the building's own or a team colour.
    if (worn == normal) return "default";
    if (worn == Colorized(renderer)->_whiteMaterial) return "white";
    // The tint is worn as a material of its own, known only by its name: the main tenant
    // material's name with "_dwellers" added. No material at all gives "other".
    return worn && worn->name() == Colorized(renderer)->_mainDwellersMaterial->name() + "_dwellers" ? "tint" : "other";
  }
  static bool GroundWhite() {
    auto* ground = eng::GameObject::Find("Ground")->GetComponent<TerrainColorizer>();
    // Both terrains are checked: with the two shown together the ground does not count as white.
    return ground->_whiteTerrainGO->activeSelf() && !ground->_defaultTerrainGO->activeSelf();
  }

  eng::MeshRenderer* mine = nullptr;
  eng::MeshRenderer* theirs = nullptr;
};

TEST_F(ColourMasksTest, EveryMaskGivesBuildingsAndGroundTheirLook) {
  struct Case {
    Mask mask;
    const char* mine;
    const char* theirs;
    const char* loose;
    bool groundWhite;
  };
  // The masks are raised in this order without a reset between them, so most rows also test the
  // change from one mask straight to another. The tint is tried first from the normal look, and
  // None comes twice to show that the normal look returns. Under Building only the player's own
  // building keeps its look.
  const std::vector<Case> cases{
      {Mask::DwellersOnlyMy, "tint", "white", "white", true},
      {Mask::None, "default", "default", "default", false},
      {Mask::DwellersAll, "tint", "tint", "white", true},
      {Mask::FinancesOnlyMy, "white", "white", "white", true},
      {Mask::FinancesAll, "white", "white", "white", true},
      {Mask::BussinessAlliances, "white", "white", "white", true},
      {Mask::Building, "default", "white", "white", true},
      {Mask::None, "default", "default", "default", false},
  };
  // A colourable standing on no street slot.
  eng::GameObject* looseObject = eng::GameObject::Create("Loose");
  auto* loose = looseObject->AddComponent<eng::MeshRenderer>();
  const eng::MaterialPtr looseNormal = eng::Material::Create("Standard", "LooseNormal");
  loose->SetSharedMaterial(looseNormal);
  auto* colorized = looseObject->AddComponent<ComplexColorized>();
  // The loose object borrows the building's materials, since Look compares against the
  // colourable's own white and tenant materials.
  colorized->_whiteMaterial = Colorized(mine)->_whiteMaterial;
  colorized->_mainDwellersMaterial = Colorized(mine)->_mainDwellersMaterial;

  // The normal looks have to be captured before the first mask, as every "default" below is
  // measured against them.
  const eng::MaterialPtr normalMine = mine->sharedMaterial(), normalTheirs = theirs->sharedMaterial();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mask));
    ComplexColorized::OnChangeMask.Raise(c.mask);
    EXPECT_EQ(Look(mine, normalMine), c.mine);
    EXPECT_EQ(Look(theirs, normalTheirs), c.theirs);
    EXPECT_EQ(Look(loose, looseNormal), c.loose);
    EXPECT_EQ(GroundWhite(), c.groundWhite);
  }
}

// Here the look to restore is a team colour put on at run time, not the material the building was
// made with. When Building follows DwellersOnlyMy, the player's building must go from the tint
// back to its team colour, so the tint must not be remembered as its own look. The second None in
// a row must change nothing.
TEST_F(ColourMasksTest, MasksPutBackTheTeamColoursTheBuildingsWoreWhenTheMaskBegan) {
  TeamColorGetter::Clear();
  TeamColorController::Instance->Initialize();
  Frames(3);
  const eng::MaterialPtr colourMine = mine->sharedMaterial(), colourTheirs = theirs->sharedMaterial();
  // A reverse search limited to position 0 matches only at the start, so this asks whether the
  // name begins with the prefix.
  ASSERT_EQ(colourMine->name().rfind("InstancedTeamColorMat_", 0), 0u) << "the street's colour is on";
  // The two owners need different colours, or a building given back its neighbour's colour would
  // pass unnoticed.
  ASSERT_NE(colourTheirs, colourMine);
  struct Case {
    Mask mask;
    const char* mine;
    const char* theirs;
  };
  // The store (Building) and the information map open and close, one after the other and one over the other.
  const std::vector<Case> cases{
      {Mask::Building, "default", "white"},     {Mask::None, "default", "default"},
      {Mask::DwellersOnlyMy, "tint", "white"},  {Mask::Building, "default", "white"},
      {Mask::BussinessAlliances, "white", "white"}, {Mask::None, "default", "default"},
      {Mask::None, "default", "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mask));
    ComplexColorized::OnChangeMask.Raise(c.mask);
    EXPECT_EQ(Look(mine, colourMine), c.mine);
    EXPECT_EQ(Look(theirs, colourTheirs), c.theirs);
  }
  // The team colours are static and would carry over into the next test.
  TeamColorGetter::Clear();
}

// Disabling a colourable under a mask must hand its renderer the normal material back at once,
// without waiting for the mask to end.
TEST_F(ColourMasksTest, AColourableLeavingUnderAMaskLeavesInItsOwnLook) {
  const eng::MaterialPtr normal = mine->sharedMaterial();
  ComplexColorized::OnChangeMask.Raise(Mask::FinancesAll);
  ASSERT_EQ(Look(mine, normal), "white");
  Colorized(mine)->SetEnabled(false);
  EXPECT_EQ(Look(mine, normal), "default");
  // The colourable comes back while FinancesAll is still the last mask raised. Lifting the mask
  // afterwards must still lead to the normal look, so white must not have been taken for it.
  Colorized(mine)->SetEnabled(true);
  ComplexColorized::OnChangeMask.Raise(Mask::None);
  EXPECT_EQ(Look(mine, normal), "default");
}

TEST_F(ColourMasksTest, AMainColorizerWhitensEveryColourableWhileItIsActiveAndOnlyItReachesSimpleOnes) {
  eng::GameObject* prop = eng::GameObject::Create("Prop");
  auto* propRenderer = prop->AddComponent<eng::MeshRenderer>();
  const eng::MaterialPtr propNormal = eng::Material::Create("Standard", "PropNormal");
  propRenderer->SetSharedMaterial(propNormal);
  auto* simple = prop->AddComponent<SimpleColorized>();
  simple->_whiteMaterial = Colorized(mine)->_whiteMaterial;
  ComplexColorized::OnChangeMask.Raise(Mask::Building);
  EXPECT_EQ(propRenderer->sharedMaterial(), propNormal) << "masks do not reach a simple colourable";
  ComplexColorized::OnChangeMask.Raise(Mask::None);

  const eng::MaterialPtr normalMine = mine->sharedMaterial(), normalTheirs = theirs->sharedMaterial();
  eng::GameObject* whitener = eng::GameObject::Create("Whitener");
  // The object is switched off before the component is added, so the whitening starts with the
  // loop's first SetActive(true) and not here.
  whitener->SetActive(false);
  whitener->AddComponent<MainColorizer>();
  // The second round shows that the looks put back after the first are still the right ones to
  // return to.
  for (bool active : {true, false, true, false}) {
    SCOPED_TRACE(active);
    whitener->SetActive(active);
    const char* look = active ? "white" : "default";
    EXPECT_EQ(Look(mine, normalMine), look);
    EXPECT_EQ(Look(theirs, normalTheirs), look);
    EXPECT_EQ(propRenderer->sharedMaterial() == simple->_whiteMaterial, active);
    EXPECT_EQ(propRenderer->sharedMaterial() == propNormal, !active);
    EXPECT_EQ(GroundWhite(), active);
  }
}

// Checks the blend directly on records that are never stored. With black as zero and one pure
// channel for each category, the channel tells which colour was chosen and its value tells the
// fill.
TEST_F(ColourMasksTest, TheTenantTintBlendsFromZeroToTheCategoryColour) {
  ComplexColorized* colorized = Colorized(mine);
  colorized->_zero = {0, 0, 0, 1};
  colorized->_trainees = {1, 0, 0, 1};
  colorized->_employees = {0, 1, 0, 1};
  colorized->_staff = {0, 0, 1, 1};
  struct Case {
    const char* label;
    const char* category;
    std::vector<int32_t> limits;
    int level;
    int active;
    eng::Color expected;
  };
  // The fill is the active tenants over the limit at the build's level, held between 0 and 1: 1 of
  // 4 at level 0 gives 0.25, 25 of 10 gives 1 and -3 gives 0. Without a usable limit (level past
  // the list, negative level, limit of zero) tenants give the full colour and none give zero. A
  // "worker" takes the trainees' colour.
  const std::vector<Case> cases{
      {"no active tenants", "staff", {4, 10}, 1, 0, {0, 0, 0, 1}},
      {"half of the level's limit", "staff", {4, 10}, 1, 5, {0, 0, 0.5f, 1}},
      {"the limit of level 0", "employee", {4, 10}, 0, 1, {0, 0.25f, 0, 1}},
      {"at the limit", "employee", {4, 10}, 1, 10, {0, 1, 0, 1}},
      {"above the limit", "worker", {4, 10}, 1, 25, {1, 0, 0, 1}},
      {"negative count", "staff", {4, 10}, 1, -3, {0, 0, 0, 1}},
      {"no limit for the level, tenants", "staff", {4}, 3, 2, {0, 0, 1, 1}},
      {"no limit for the level, none active", "staff", {4}, 3, 0, {0, 0, 0, 1}},
      {"zero limit, tenants", "staff", {0, 0}, 1, 2, {0, 0, 1, 1}},
      {"negative level", "staff", {4, 10}, -1, 2, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    BuildType type;
    type.dwellers.category = c.category;
    type.dwellers.limits = c.limits;
    Build record;
    record.level = c.level;
    record.dwellers.totalActive = c.active;
    const eng::Color color = colorized->DwellersColor(record, type);
    EXPECT_NEAR(color.r, c.expected.r, 1e-4) << c.label;
    EXPECT_NEAR(color.g, c.expected.g, 1e-4) << c.label;
    EXPECT_NEAR(color.b, c.expected.b, 1e-4) << c.label;
  }
}

// The tint materials are kept and recoloured, so switching masks back and forth must not create
// new ones, while a changed record must still show in the colour.
TEST_F(ColourMasksTest, SwitchingTenantMasksReusesOneMaterialPerMaskAndFollowsTheRecord) {
  ComplexColorized::OnChangeMask.Raise(Mask::DwellersAll);
  const eng::MaterialPtr all = mine->sharedMaterial();
  const eng::Color before = all->GetColor("_Color");
  ComplexColorized::OnChangeMask.Raise(Mask::DwellersOnlyMy);
  const eng::MaterialPtr onlyMy = mine->sharedMaterial();
  // Each tenant mask has a material of its own on the same building.
  EXPECT_NE(onlyMy, all);

  Build record = Record("m", "A", 2);
  // From 5 to 10 tenants of 10 the fill goes from a half to 1, so the tint should end on the plain
  // staff colour.
  record.dwellers.totalActive = 10;
  BuildsController::UpdateBuild(record);
  for (int i = 0; i < 3; ++i) {
    ComplexColorized::OnChangeMask.Raise(Mask::None);
    ComplexColorized::OnChangeMask.Raise(Mask::DwellersAll);
    EXPECT_EQ(mine->sharedMaterial(), all);
    ComplexColorized::OnChangeMask.Raise(Mask::DwellersOnlyMy);
    EXPECT_EQ(mine->sharedMaterial(), onlyMy);
  }
  // The pointer stayed the same through the loop, so a different colour here means the material
  // itself was recoloured.
  EXPECT_NE(all->GetColor("_Color"), before);
  const eng::Color full = all->GetColor("_Color"), staff = Colorized(mine)->_staff;
  EXPECT_NEAR(full.r, staff.r, 1e-4);
  EXPECT_NEAR(full.g, staff.g, 1e-4);
  EXPECT_NEAR(full.b, staff.b, 1e-4);
}

// The worn material is compared directly here, because Look may read the name of the tint material
// that this test removes.
TEST_F(ColourMasksTest, ABuildingWithoutItsTintMaterialLogsAndKeepsItsLook) {
  Colorized(theirs)->_mainDwellersMaterial = nullptr;
  const eng::MaterialPtr normal = theirs->sharedMaterial();
  // The capture has to exist before the mask is raised to catch the message.
  eng::LogCapture log;
  ComplexColorized::OnChangeMask.Raise(Mask::DwellersAll);
  EXPECT_TRUE(log.Contains("Something with ComlexColorized :("));
  EXPECT_EQ(theirs->sharedMaterial(), normal);
}

TEST(MaskColorsTest, FinanceColoursSitOnTheirGradients) {
  const eng::Gradient& income = MaskColors::IncomeMoneyGradient();
  const eng::Gradient& outcome = MaskColors::OutcomeMoneyGradient();
  struct Case {
    const char* label;
    float value, maxIncome, maxOutcome;
    eng::Color expected;
  };
  // Income runs from 0 at a zero balance up to 1 at the maximum. Losses run the other way: the
  // deepest lies at 0 and small ones near 1, so -10 of -50 is a fifth and lands at 1 - 0.2 = 0.8.
  // A maximum of zero gives 0 on either gradient, and 400 of 200 is held at 1.
  const std::vector<Case> cases{
      {"largest income", 200, 200, -50, income.Evaluate(1)},
      {"half the income", 100, 200, -50, income.Evaluate(0.5f)},
      {"zero balance", 0, 200, -50, income.Evaluate(0)},
      {"deepest loss", -50, 200, -50, outcome.Evaluate(0)},
      {"a fifth of the loss", -10, 200, -50, outcome.Evaluate(0.8f)},
      {"zero maximum income", 0, 0, -50, income.Evaluate(0)},
      {"zero maximum loss", -5, 10, 0, outcome.Evaluate(0)},
      {"value beyond the maximum", 400, 200, -50, income.Evaluate(1)},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskColors::GetFinancesColor(c.value, c.maxIncome, c.maxOutcome), c.expected) << c.label;
}

TEST(MaskColorsTest, TenantColoursFollowTheFillAndTheFirstNeed) {
  struct Case {
    const char* label;
    int active, limit;
    std::vector<int> needs;
    eng::Color expected;
  };
  // The first need picks the gradient: at 100 it is the outcome one, otherwise the income one,
  // whatever later needs say. The fill picks the place on it: 2 of 10 gives 0.2, a negative count
  // gives 0, and a zero limit gives 1 with tenants and 0 without.
  const std::vector<Case> cases{
      {"half full, need not full", 5, 10, {40}, MaskColors::IncomeGradient().Evaluate(0.5f)},
      {"full, first need full", 10, 10, {100, 0}, MaskColors::OutcomeGradient().Evaluate(1)},
      {"only a later need full", 10, 10, {0, 100}, MaskColors::IncomeGradient().Evaluate(1)},
      {"no needs", 2, 10, {}, MaskColors::IncomeGradient().Evaluate(0.2f)},
      {"zero limit, tenants", 3, 0, {}, MaskColors::IncomeGradient().Evaluate(1)},
      {"zero limit, none active", 0, 0, {}, MaskColors::IncomeGradient().Evaluate(0)},
      {"negative count", -4, 10, {}, MaskColors::IncomeGradient().Evaluate(0)},
  };
  for (const Case& c : cases) {
    Build build;
    build.dwellers.totalActive = c.active;
    // The limit comes from the record itself here, not from the catalogue's list by level.
    build.dwellers.limit = c.limit;
    for (int progress : c.needs) {
      BuildsController::Negative need;
      need.progress = progress;
      // The needs keep the table's order, which matters because only the first one decides.
      build.perksProduce.negative.push_back(need);
    }
    EXPECT_EQ(MaskColors::GetDwellersColor(build), c.expected) << c.label;
  }
}

}  // namespace
