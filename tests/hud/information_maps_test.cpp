// The information map over a small city: its modes and scopes, the tenant counts, the balance columns, the
// alliance lines and what closing it undoes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/city_scene.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "hud/hud_stand_ins.h"
#include "hud/informations_maps_hud.h"
#include "tests/hud/building_screens_fixture.h"
#include "tests/support/hud_fakes.h"
#include "world/cam_mover.h"
#include "world/city_view.h"
#include "world/mask_colors.h"
#include "world/perking_marker.h"

namespace {

using Mask = CityColoring::ColorMask;
using Mode = InformationsMapsHUD::WindowMode;
using Marker = InformationsMapsHUD::Marker;
using eng::ui::UiDriver;

// Runs the information map against a small placed city with faked colouring and statistics
// services. A click on the window changes its mode or scope, the following frame redraws, and the
// fixture keeps what came out: masks sent, materials laid over buildings, resets, arcs and the
// pending statistics callback. Tests then look at that record together with the window's own
// markers, columns and lines. Statistics are answered by hand, which lets a test look at the map
// before the reply or send it too late.
class InformationMapsTest : public test::BuildingScreensTest {
 protected:
  void SetUp() override {
    BuildingScreensTest::SetUp();
    // Use comes first because it removes installed services; called after the two Install lines it
    // would take the fakes out again.
    HudStandIns::Use();
    coloring.changeColorMask = [this](Mask mask) { masks.push_back(mask); };
    coloring.setMaterialTemporaly = [this](BuildPoint* point, eng::MaterialPtr material) {
      // Keyed by building id, so painting a building twice leaves one entry with the later
      // material, and the size is the number of painted buildings.
      temporary[point->GetBuildInstanceItemId(false)] = material;
    };
    coloring.unsetMaterialTemporalyAll = [this](bool updateAfter) {
      temporary.clear();
      unsets.push_back(updateAfter);
    };
    coloring.emitTemporaryArc = [this](BuildPoint*, BuildPoint*) { ++arcs; };
    // Holds the success callback without calling it; the failure callback is dropped. A new
    // request replaces the one held.
    regionStatistics.requestBuildStatistics = [this](const std::string&,
                                               std::function<void(const RegionStatistics::BuildStatistics&)> ok,
                                               Callback) { statisticsReply = std::move(ok); };
    CityColoring::Install(&coloring);
    RegionStatistics::Install(&regionStatistics);
  }
  void TearDown() override {
    // The fakes are members of this fixture, so they are uninstalled while they still exist.
    HudStandIns::Use();
    BuildingScreensTest::TearDown();
  }
  static InformationsMapsHUD* Open() {
    MainLayerController::ShowWindow(InformationsMapsHUD::kWindowName);
    Frames(2);
    return InformationsMapsHUD::Instance.get();
  }
  // Own buildings m1, m2 and another player's t1.
  static void PlaceThree() {
    for (auto [id, owner, index] : {std::tuple{"m1", "A", 1}, std::tuple{"m2", "A", 3}, std::tuple{"t1", "B", 1}})
      BuildsController::UpdateBuild(Record(id, owner, static_cast<size_t>(index)));
    Frames(2);
  }
  static std::vector<std::string> MarkedBuildings() {
    std::vector<std::string> ids;
    for (const auto& marker : Marker::Markers) ids.push_back(marker->GetBuildPoint()->GetBuildInstanceItemId(false));
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  static bool Shown(const eng::Handle<eng::ui::Button>& button) { return button && button->gameObject()->activeSelf(); }
  static float ColumnHeightAt(const InformationsMapsHUD* window, const std::string& buildId) {
    const eng::Vector3 at = PointOf(buildId)->transform()->position();
    // The column of a building is found by its place on the ground, to within 0.01. The holder
    // sits in the same list and is skipped. With no match the height is 0, so an expected 0 also
    // covers a building without a column.
    for (const auto& column : window->SpawnedColumns())
      if (column && column->name() != "columnsHolder" && std::abs(column->transform()->position().x - at.x) < 0.01f &&
          std::abs(column->transform()->position().z - at.z) < 0.01f)
        return column->transform()->localScale().y;
    return 0;
  }

  std::vector<Mask> masks;
  std::map<std::string, eng::MaterialPtr> temporary;
  std::vector<bool> unsets;
  int arcs = 0;
  test::FakeCityColoring coloring;
  test::FakeRegionStatistics regionStatistics;
  std::function<void(const RegionStatistics::BuildStatistics&)> statisticsReply;
};

TEST_F(InformationMapsTest, ModeButtonsAndTheScopeToggleSelectTheMask) {
  InformationsMapsHUD* window = Open();
  ASSERT_NE(window, nullptr);
  struct Step {
    const char* label;
    eng::Handle<eng::ui::Button> InformationsMapsHUD::*button;
    Mode mode;
    Mask mask;
    bool onlyMy;
  };
  // The rows are one chain: each starts from the state the row before left behind, so they cannot
  // be reordered. A mode button picks the own-buildings mask even in the wider scope while the
  // scope flag stays false; the alliances mode has one mask for both scopes.
  const std::vector<Step> steps{
      {"opened", nullptr, Mode::dwellers, Mask::DwellersOnlyMy, true},
      {"my -> all", &InformationsMapsHUD::_myButton, Mode::dwellers, Mask::DwellersAll, false},
      {"tenants button in the all scope", &InformationsMapsHUD::_dwellersTriggerButton, Mode::dwellers, Mask::DwellersOnlyMy, false},
      {"finances button", &InformationsMapsHUD::_moneyBalanceTriggerButton, Mode::money, Mask::FinancesOnlyMy, false},
      {"all -> my keeps own finances", &InformationsMapsHUD::_allButton, Mode::money, Mask::FinancesOnlyMy, true},
      {"my -> all", &InformationsMapsHUD::_myButton, Mode::money, Mask::FinancesAll, false},
      {"all -> my", &InformationsMapsHUD::_allButton, Mode::money, Mask::FinancesOnlyMy, true},
      {"alliances button", &InformationsMapsHUD::_perkPairingTriggerButton, Mode::perking, Mask::BussinessAlliances, true},
      {"my -> all keeps alliances", &InformationsMapsHUD::_myButton, Mode::perking, Mask::BussinessAlliances, false},
  };
  for (const Step& s : steps) {
    // The first row has a null member pointer: it checks the window as opened, without a click.
    if (s.button) {
      ASSERT_TRUE(UiDriver::Click((window->*s.button)->gameObject())) << s.label;
    }
    Frames(1);
    EXPECT_EQ(window->CurrentWindowMode(), s.mode) << s.label;
    EXPECT_EQ(window->ActualMaskType(), s.mask) << s.label;
    EXPECT_EQ(masks.back(), s.mask) << s.label;
    EXPECT_EQ(window->IsOnlyMy(), s.onlyMy) << s.label;
    // _myButton is the one shown while the scope is own buildings, and clicking it leads to all of
    // them; _allButton is its counterpart.
    EXPECT_EQ(Shown(window->_myButton), s.onlyMy) << s.label;
    EXPECT_EQ(Shown(window->_allButton), !s.onlyMy) << s.label;
    EXPECT_EQ(window->_dwellersLegendRoot->activeSelf(), s.mode == Mode::dwellers) << s.label;
    EXPECT_EQ(window->_financesLegendRoot->activeSelf(), s.mode == Mode::money) << s.label;
    EXPECT_EQ(window->_alliancesLegendRoot->activeSelf(), s.mode == Mode::perking) << s.label;
  }
}

TEST_F(InformationMapsTest, TheTenantLegendShowsTheTintsOfHowFullTheBuildingsAre) {
  InformationsMapsHUD* window = Open();
  ASSERT_NE(window, nullptr);
  std::vector<eng::Color> swatches;
  for (eng::Transform* row : window->_dwellersLegendRoot->transform()->Find("Body")->children())
    if (row->gameObject()->name() == "Row") swatches.push_back(row->Find("Swatch")->gameObject()->GetComponent<eng::ui::Image>()->color());
  struct Fill {
    int active, limit, firstNeedProgress;
  };
  std::vector<eng::Color> tints;
  // Empty, half full, full, and full with the first need at 100. Comparing whole vectors also pins
  // the order and number of legend rows.
  for (Fill f : {Fill{0, 10, 0}, Fill{5, 10, 0}, Fill{10, 10, 0}, Fill{10, 10, 100}}) {
    Build record;
    record.dwellers.totalActive = f.active;
    record.dwellers.limit = f.limit;
    BuildsController::Negative need;
    need.progress = f.firstNeedProgress;
    record.perksProduce.negative.push_back(need);
    tints.push_back(MaskColors::GetDwellersColor(record));
  }
  EXPECT_EQ(swatches, tints);
}

TEST_F(InformationMapsTest, TenantCountsFollowTheScopeAndReuseTheirMarkers) {
  PlaceThree();
  InformationsMapsHUD* window = Open();
  EXPECT_EQ(MarkedBuildings(), (std::vector<std::string>{"m1", "m2"}));
  ASSERT_FALSE(Marker::Markers.empty());
  EXPECT_EQ(Marker::Markers.front()->GetText()->text(), "<sprite=1> 7");
  EXPECT_EQ(temporary.size(), 2u);
  Build m1 = *BuildsController::AllBuilds.Find("m1");
  EXPECT_EQ(temporary["m1"]->GetColor("_Color"), MaskColors::GetDwellersColor(m1));

  ASSERT_TRUE(UiDriver::Click(window->_myButton->gameObject()));
  Frames(1);
  EXPECT_EQ(MarkedBuildings(), (std::vector<std::string>{"m1", "m2", "t1"}));
  EXPECT_EQ(temporary.size(), 3u);

  // Counted with three markers out. Going back to own buildings parks one in MarkersDisabled, and
  // the next widening takes it out again, so the parent gains no child.
  const size_t clones = window->_dwellersMarkerParent->childCount();
  ASSERT_TRUE(UiDriver::Click(window->_allButton->gameObject()));
  Frames(1);
  EXPECT_EQ(MarkedBuildings(), (std::vector<std::string>{"m1", "m2"}));
  EXPECT_EQ(Marker::MarkersDisabled.size(), 1u);
  ASSERT_TRUE(UiDriver::Click(window->_myButton->gameObject()));
  Frames(1);
  EXPECT_EQ(MarkedBuildings().size(), 3u);
  EXPECT_EQ(window->_dwellersMarkerParent->childCount(), clones);
  // A redraw only follows a change.
  const size_t redraws = unsets.size();
  Frames(3);
  EXPECT_EQ(unsets.size(), redraws);
}

TEST_F(InformationMapsTest, BalanceColumnsRiseBetweenTheRegionsExtremes) {
  PlaceThree();
  BuildsController::UpdateBuild(Record("m3", "A", 5));
  for (const char* id : {"m1", "m2", "m3"}) BuildsController::OnlyMyBuilds.Store(id, *BuildsController::AllBuilds.Find(id));
  Frames(1);
  InformationsMapsHUD* window = Open();
  // The heights of the record's defaults.
  window->_minimalHeight = 30;
  window->_maximallHeight = 150;
  const RegionStatistics::BuildStatistics statistics{{"m1", 200}, {"m2", 100}, {"m3", 0}, {"t1", -50}};
  struct Case {
    const char* label;
    bool all;
    std::map<std::string, float> heights;
    std::map<std::string, eng::Color> colors;
  };
  // Heights run from 30 to 150 by share of the extreme: 200 of 200 gives 150, 100 of 200 gives 30
  // + 120 * 0.5 = 90, and 0 gives no height. A loss is measured against the lowest value, so -50
  // of -50 also reaches 150.
  const std::vector<Case> cases{
      {"own buildings: all positive, the smallest is the outcome maximum",
       false,
       {{"m1", 150}, {"m2", 90}, {"m3", 0}, {"t1", 0}},
       {{"m1", MaskColors::GetFinancesColor(200, 200, 0)}, {"m3", MaskColors::GetFinancesColor(0, 200, 0)}}},
      {"all buildings: the deepest loss gets a full negative column",
       true,
       {{"m1", 150}, {"m2", 90}, {"m3", 0}, {"t1", 150}},
       {{"t1", MaskColors::GetFinancesColor(-50, 200, -50)}}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(UiDriver::Click(window->_moneyBalanceTriggerButton->gameObject()));
    if (c.all) {
      ASSERT_TRUE(UiDriver::Click(window->_myButton->gameObject()));
    }
    // Cleared so that the check below proves a request made in this round; the callback of the
    // first case would pass it too.
    statisticsReply = nullptr;
    Frames(1);
    ASSERT_TRUE(statisticsReply) << c.label;
    // Dimmed until the reply comes.
    EXPECT_EQ(temporary.count("t1"), c.all ? 1u : 0u) << c.label;
    statisticsReply(statistics);
    Frames(2);
    for (const auto& [id, height] : c.heights) EXPECT_NEAR(ColumnHeightAt(window, id), height, 1e-3) << c.label << " " << id;
    for (const auto& [id, color] : c.colors) EXPECT_EQ(temporary[id]->GetColor("_Color"), color) << c.label << " " << id;
  }
}

TEST_F(InformationMapsTest, TheTallestColumnInTheMiddleOfTheViewStaysOnTheScreenAtEveryZoomStep) {
  PlaceThree();
  BuildsController::OnlyMyBuilds.Store("m1", *BuildsController::AllBuilds.Find("m1"));
  // The client's camera and rig, looking at the richest building.
  eng::Input::Install();
  auto* camera = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
  // The field of view comes from the client's scene data and the picture is a portrait one of 540
  // by 960, because whether the column fits depends on both.
  camera->SetFieldOfView(*CitySceneParts::Client().camera->fieldOfView);
  camera->SetPixelSize(540, 960);
  eng::GameObject* rigObject = eng::GameObject::Create("Rig");
  auto* rig = rigObject->AddComponent<CamMover>();
  rig->_originPoint = eng::GameObject::Create("Pivot", rigObject->transform())->transform();
  rig->_defaultCamPoint = eng::GameObject::Create("CamPoint", rigObject->transform())->transform();
  CityView::SetUpRig(*rig);
  const eng::Vector3 foot = PointOf("m1")->transform()->position();
  rig->GoToPoint(foot);
  InformationsMapsHUD* window = Open();
  ASSERT_TRUE(UiDriver::Click(window->_moneyBalanceTriggerButton->gameObject()));
  Frames(1);
  ASSERT_TRUE(statisticsReply);
  statisticsReply({{"m1", 200}, {"m2", 100}, {"t1", -50}});
  // Gives the column time to grow; the check after it makes sure that the full height is what gets
  // measured.
  Frames(90);
  ASSERT_NEAR(ColumnHeightAt(window, "m1"), window->_maximallHeight, 1e-3);
  // Walks from the default step down to step 0, one pinch a step. The axis is up for a single
  // frame and then released, and 300 frames let the camera settle before the next.
  for (int i = 0; i < rig->_defaultZoomStep; ++i) {
    eng::Input::SetAxis("Pinch", 20);
    Frames(1);
    eng::Input::SetAxis("Pinch", 0);
    Frames(300);
  }
  for (size_t step = 0; step < rig->GetZoomSteps().size(); ++step) {
    ASSERT_EQ(rig->GetCurrentZoomStep(), static_cast<int>(step));
    // The top of the column is its foot raised by the full height. A positive z means it lies in
    // front of the camera; without that check a point behind it could still give a y within the
    // screen.
    const eng::Vector3 top = camera->WorldToScreenPoint(foot + eng::Vector3::up() * window->_maximallHeight);
    EXPECT_GT(top.z, 0) << "step " << step;
    EXPECT_GT(top.y, 0) << "step " << step;
    EXPECT_LT(top.y, camera->pixelHeight()) << "step " << step;
    // Moves on to the next step; the assertion at the head of the loop confirms that exactly one
    // was taken. The scroll after the last step is not checked.
    eng::Input::SetAxis("Mouse ScrollWheel", -40);
    Frames(1);
    eng::Input::SetAxis("Mouse ScrollWheel", 0);
    Frames(300);
  }
}

TEST_F(InformationMapsTest, AReplyAfterTheModeChangedDrawsNothing) {
  PlaceThree();
  InformationsMapsHUD* window = Open();
  ASSERT_TRUE(UiDriver::Click(window->_moneyBalanceTriggerButton->gameObject()));
  Frames(1);
  ASSERT_TRUE(statisticsReply);
  // Kept as a copy, so the late call is the finances reply even if a new request should replace
  // the held one.
  auto late = statisticsReply;
  ASSERT_TRUE(UiDriver::Click(window->_dwellersTriggerButton->gameObject()));
  Frames(1);
  late({{"m1", 100}});
  Frames(2);
  EXPECT_TRUE(window->SpawnedColumns().empty());
}

TEST_F(InformationMapsTest, AlliancesDrawALineToEachSupplierAndAgainAfterAModeSwitch) {
  Build supplier = Record("m1", "A", 1), buyer = Record("t1", "B", 1), alone = Record("m2", "A", 3);
  Build bare = Record("m3", "A", 5);
  // m3 has no need at all, while the need of m2 names a perk that no building here provides; only
  // the buyer t1 gets a line.
  bare.perksProduce.negative.clear();
  alone.perksProduce.negative[0].opponentPerkId = "somewhere";
  BuildsController::UpdateBuild(alone);
  BuildsController::UpdateBuild(bare);
  Link(supplier, buyer);
  Frames(2);
  InformationsMapsHUD* window = Open();
  auto markerOf = [](const std::string& id) { return PointOf(id)->gameObject()->GetComponentInChildren<PerkingMarker>(true); };
  // The second round comes back from the tenants mode, which had switched the marker off, and must
  // find the line drawn in full again.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(UiDriver::Click(window->_perkPairingTriggerButton->gameObject()));
    Frames(1);
    PerkingMarker* line = markerOf("t1");
    ASSERT_TRUE(line->gameObject()->activeSelf()) << round;
    EXPECT_TRUE(line->GetLine()->enabled());
    // Eleven points make ten segments from buyer to supplier, with point 5 in the middle, high up
    // in the arch.
    ASSERT_EQ(line->GetLine()->positionCount(), 11);
    EXPECT_EQ(line->GetLine()->GetPosition(0), PointOf("t1")->transform()->position());
    EXPECT_EQ(line->GetLine()->GetPosition(10), PointOf("m1")->transform()->position());
    EXPECT_GT(line->GetLine()->GetPosition(5).y, 40);
    // A need without a supplier building shows no line; the supplier itself and a building without needs none.
    EXPECT_TRUE(markerOf("m2")->gameObject()->activeSelf());
    EXPECT_FALSE(markerOf("m2")->GetLine()->enabled());
    EXPECT_FALSE(markerOf("m1")->gameObject()->activeSelf());
    EXPECT_FALSE(markerOf("m3")->gameObject()->activeSelf());
    // One linked pair means one arc for each time the mode is entered, so the count is 1 and then
    // 2.
    EXPECT_EQ(arcs, round + 1);
    ASSERT_TRUE(UiDriver::Click(window->_dwellersTriggerButton->gameObject()));
    Frames(1);
    EXPECT_FALSE(line->gameObject()->activeSelf());
  }
}

TEST_F(InformationMapsTest, ClosingPutsTheCityBack) {
  PlaceThree();
  InformationsMapsHUD* window = Open();
  ASSERT_TRUE(UiDriver::Click(window->_moneyBalanceTriggerButton->gameObject()));
  Frames(1);
  statisticsReply({{"m1", 100}});
  Frames(2);
  ASSERT_FALSE(window->SpawnedColumns().empty());
  // Copied before the click, because the window goes away with its list. A handle turns false once
  // its object is destroyed, which is what the loop below relies on.
  std::vector<eng::Handle<eng::GameObject>> columns = window->SpawnedColumns();
  eng::LogCapture log;
  ASSERT_TRUE(UiDriver::Click(window->_heatMapsButton->gameObject()));
  Frames(3);
  EXPECT_TRUE(log.Contains("Hide main info!!!"));
  EXPECT_EQ(InformationsMapsHUD::Instance, nullptr);
  EXPECT_EQ(masks.back(), Mask::None);
  EXPECT_EQ(unsets.back(), true);
  EXPECT_TRUE(Marker::Markers.empty());
  for (const auto& column : columns) EXPECT_FALSE(column) << "column left standing";
  EXPECT_NE(MainLayerController::ActualWindow(), nullptr);
}

}  // namespace
