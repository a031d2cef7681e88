// The neighbour screen: owner name, partner and stopped marks, dwellers, perk rows and their marks, and
// the map input's start action that fills it.
#include <gtest/gtest.h>

#include "core/ui/main_layer_controller.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "hud/main_neighbour_hud.h"
#include "hud/map_input_links.h"
#include "hud/negative_perk_neighbour.h"
#include "hud/positive_perk_neighbour.h"
#include "tests/hud/building_screens_fixture.h"
#include "world/city_hud.h"

namespace {

// These tests open the neighbour screen on records they put into the shared builds map and read
// the rows and marks it shows. A building has to be stored before it is selected, and the fill
// runs as the action passed to ShowWindow, through the links installed in SetUp. The owner's name
// comes separately, as an answer from the scripted server. The last tests cover filling the same
// screen again and a record that disappears between the selection and the fill.
class MainNeighbourHudTest : public test::BuildingScreensTest {
 protected:
  void SetUp() override {
    BuildingScreensTest::SetUp();
    MapInputLinks::Install();
    // The name contains markup and an ampersand on purpose, so that a name put on screen without
    // escaping would be noticed.
    _server.Answer("/user/info", test::ScriptedTransport::Ok(R"({"name":"<i>Don</i> & Co"})"));
  }
  static MainNeighbourHUD* Open(const std::string& buildId) {
    Select(buildId);
    // The id is captured by value, so the action owns its copy and does not depend on the caller's
    // string.
    MainLayerController::ShowWindow(MainNeighbourHUD::kWindowName, [buildId](AbstractWindow* window) {
      CityHud::Current().InitNeighbourBuilding(window, buildId);
    });
    // Several frames are stepped because the owner's name comes from a request and is not there
    // when the screen opens.
    Frames(3);
    return MainNeighbourHUD::Instance.get();
  }
  // An empty handle counts as inactive, so a missing object fails an expectation instead of
  // crashing.
  static bool Active(const eng::Handle<eng::GameObject>& object) { return object && object->activeSelf(); }
};

TEST_F(MainNeighbourHudTest, TheScreenShowsTheBuildingItsOwnerAndItsDwellers) {
  Build theirs = Record("t1", "B", 0);
  BuildsController::UpdateBuild(theirs);
  MainNeighbourHUD* screen = Open("t1");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->_headerInfo._buildNameTextArea->text(), "Kiosk");
  EXPECT_EQ(screen->_headerInfo._ownerNameTextArea->text(), "&lt;i>Don&lt;/i> &amp; Co") << "escaped markup";
  EXPECT_EQ(screen->_buildInfo._dwellersCapacityTextArea->text(), "7/10<sprite=1>");
  EXPECT_FLOAT_EQ(screen->_buildInfo._goodSlider->value(), 0.7f);
  EXPECT_FALSE(screen->_buildInfo._badSlider->gameObject()->activeSelf());
  EXPECT_EQ(screen->_buildInfo._nextBuildLevelValueTextArea->text(), "2");
  EXPECT_EQ(screen->_perksInfo._allPositivePerks.size(), 1u);
  EXPECT_EQ(screen->_perksInfo._allNegativePerks.size(), 1u);
  EXPECT_TRUE(Active(screen->_perksInfo._allNegativePerks[0]->_noAllianceGO));
}

// A buyer gives the good alliance mark while its need is below half, 4 of 10, and the bad one from
// half up, 5 of 10. Without a buyer, 10 of 10 in stock shows the full warehouse. The stopped mark
// is independent of the partner mark, and the last case shows both.
TEST_F(MainNeighbourHudTest, ProducedRowsAndPartnerMarksFollowTheAlliances) {
  struct Case {
    const char* name;
    const char* buyerOwner;  // none: no buyer
    int needCount, produced;
    bool stopped;
    bool alliance, badAlliance, full, partner, stoppedMark;
  };
  const Case cases[] = {
      {"a buyer needing 4 of 10", "A", 4, 3, false, true, false, false, true, false},
      {"a buyer needing 5 of 10", "C", 5, 3, false, false, true, false, false, false},
      {"no buyer, 10 of 10 in stock", nullptr, 0, 10, false, false, false, true, false, false},
      {"stopped and bought by the player", "A", 1, 3, true, true, false, false, true, true},
  };
  for (const Case& c : cases) {
    // Starts the builds afresh, so a buyer from one case isn't found in the next.
    BuildsController::GameStarted();
    Build theirs = Record("t1", "B", 0);
    theirs.perksProduce.positive[0].producedCount = c.produced;
    if (c.stopped) theirs.perksProduce.positive[0].stop = 5;
    BuildsController::UpdateBuild(theirs);
    if (c.buyerOwner) {
      // The index differs by owner, so each buyer gets a place on its own owner's side.
      Build buyer = Record("x1", c.buyerOwner, c.buyerOwner == std::string("A") ? 0 : 2);
      buyer.perksProduce.negative[0].opponentPerkCount = c.needCount;
      Link(theirs, buyer);
    }
    MainNeighbourHUD* screen = Open("t1");
    ASSERT_NE(screen, nullptr) << c.name;
    ASSERT_EQ(screen->_perksInfo._allPositivePerks.size(), 1u) << c.name;
    PositivePerkNeighbour* row = screen->_perksInfo._allPositivePerks[0].get();
    EXPECT_EQ(Active(row->_allianceGO), c.alliance) << c.name;
    EXPECT_EQ(Active(row->_badAllianceGO), c.badAlliance) << c.name;
    EXPECT_EQ(Active(row->_fullWarehouseGO), c.full) << c.name;
    EXPECT_EQ(row->_countTextArea->text(), std::to_string(c.produced) + "/10") << c.name;
    EXPECT_EQ(Active(screen->_businessPartnerInfo._businessPartnerRootGO), c.partner) << c.name;
    EXPECT_EQ(Active(screen->_businessPartnerInfo._productionIsStoppedRootGO), c.stoppedMark) << c.name;
    // The screen is closed and given frames to go, so the next case fills a new one.
    screen->Hide();
    Frames(2);
  }
}

TEST_F(MainNeighbourHudTest, ARefillReusesTheRowsOfTheSameRecords) {
  BuildsController::UpdateBuild(Record("t1", "B", 0));
  MainNeighbourHUD* screen = Open("t1");
  ASSERT_NE(screen, nullptr);
  // Keeping the address shows whether the second fill reuses the same row object or makes another.
  PositivePerkNeighbour* first = screen->_perksInfo._allPositivePerks[0].get();
  screen->Init("t1");
  ASSERT_EQ(screen->_perksInfo._allPositivePerks.size(), 1u);
  EXPECT_EQ(screen->_perksInfo._allPositivePerks[0].get(), first);
  EXPECT_TRUE(screen->_perksInfo._allDisabledPositivePerks.empty());
}

TEST_F(MainNeighbourHudTest, ABuildingGoneBeforeTheFillClosesTheScreen) {
  BuildsController::UpdateBuild(Record("t1", "B", 0));
  Select("t1");
  // Removed after the selection, which needs the record, and before the fill, which then finds
  // nothing and must close the screen.
  BuildsController::AllBuilds.Remove("t1");
  eng::LogCapture log;
  MainLayerController::ShowWindow(MainNeighbourHUD::kWindowName, [](AbstractWindow* window) {
    CityHud::Current().InitNeighbourBuilding(window, "t1");
  });
  Frames(3);
  EXPECT_FALSE(AbstractWindow::ContainsName(MainNeighbourHUD::kWindowName));
  EXPECT_TRUE(log.Contains("NeighbourBuildingInfo: the building is gone, closing: t1"));
  // Looking for the missing building must not have added an empty record under its id.
  EXPECT_FALSE(BuildsController::AllBuilds.Find("t1"));
}

}  // namespace
