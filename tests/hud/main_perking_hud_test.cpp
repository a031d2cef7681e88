// The own-building screen: its values for a building, the construction timer, stepping between own buildings,
// the demolition question and closing when the building goes.
#include <gtest/gtest.h>

#include <cmath>

#include "core/account/network_controller.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_pass.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "core/util/symbols.h"
#include "hud/main_perking_hud.h"
#include "hud/perking_hud_perk_unit.h"
#include "tests/hud/building_screens_fixture.h"
#include "world/time_of_day.h"

namespace {

// These tests put building records into the shared map, select one, and open the own-building
// screen, which takes its building from that selection and not from an argument. They check the
// figures worked out from the record, its alliances, the street's rented points and the server
// clock. The later tests act on the open screen by stepping, demolishing and pushing records,
// which must update it or close it. Cases in a loop hide the screen and step frames before the
// next one opens.
class MainPerkingHudTest : public test::BuildingScreensTest {
 protected:
  void SetUp() override {
    BuildingScreensTest::SetUp();
    eng::GameObject::Create("Clock")->AddComponent<TimeOfDay>()->SetDayDuration(600);
  }
  // The building must already be stored, since it is selected first and the screen reads the
  // selection. Returns null if the screen closed itself within the frame.
  static MainPerkingHUD* Open(const std::string& buildId) {
    Select(buildId);
    MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
    Frames(1);
    return MainPerkingHUD::Instance.get();
  }
  // A missing text reads as "none", so a comparison fails with a readable message instead of a
  // crash.
  static std::string Text(const eng::Handle<eng::ui::Text>& text) { return text ? text->text() : "none"; }
  static bool Shown(const eng::Handle<eng::ui::Slider>& slider) { return slider && slider->gameObject()->activeSelf(); }
  static std::string Dweller() { return Symbols::Get(Symbols::SymbolType::dweller); }
  static const char* kTarv;
};
const char* MainPerkingHudTest::kTarv = "<sprite=4 tint=1>";

// The level-up colour needs a full house and a first need below 100: 10 of 10 at 99 is ready, 9 of
// 10 is not. An empty limit counts as full but has to give a bar of 0 and not a division by zero,
// and a negative count is shown as 0.
TEST_F(MainPerkingHudTest, TheDwellersRentsAndLevelFollowTheRecord) {
  struct Case {
    const char* name;
    int active, limit, needProgress;
    std::string current, max;
    float fill;
    bool badSlider, ready;
  };
  const Case cases[] = {
      {"7 of 10", 7, 10, 50, "7", "/10" + Dweller(), 0.7f, false, false},
      {"full", 10, 10, 99, "10", "/10" + Dweller(), 1.0f, false, true},
      {"need at 100 shows the bad slider", 9, 10, 100, "9", "/10" + Dweller(), 0.9f, true, false},
      {"no capacity reads as an empty bar", 0, 0, 0, "0", "/0" + Dweller(), 0.0f, false, true},
      {"negative active reads as 0", -3, 10, 0, "0", "/10" + Dweller(), 0.0f, false, false},
  };
  for (const Case& c : cases) {
    Build build = Record("m1", "A", 0);
    build.dwellers.totalActive = c.active;
    build.dwellers.limit = c.limit;
    // At 100 the bad slider takes the place of the normal one, so just one of the two is shown.
    build.perksProduce.negative[0].progress = c.needProgress;
    BuildsController::UpdateBuild(build);
    MainPerkingHUD* screen = Open("m1");
    ASSERT_NE(screen, nullptr) << c.name;
    MainPerkingHUD::MainHUD& hud = screen->GetMailHUD();
    EXPECT_EQ(Text(hud._buildNameTextArea), "Kiosk");
    EXPECT_EQ(Text(hud._currentDwellers), c.current) << c.name;
    EXPECT_EQ(Text(hud._maxDwellers), c.max) << c.name;
    EXPECT_FLOAT_EQ(hud._experinceProgressbar->value(), c.fill) << c.name;
    EXPECT_EQ(Shown(hud._experinceProgressbarBad), c.badSlider) << c.name;
    EXPECT_EQ(Shown(hud._experinceProgressbar), !c.badSlider) << c.name;
    EXPECT_EQ(hud._levelUpImage->color(), c.ready ? hud._readyToUpColor : hud._disabledColor) << c.name;
    EXPECT_EQ(Text(hud._nextLevelValue), "2");
    // Repeats the screen's lower limit of 0, so the fee for -3 dwellers is expected to be 0.
    const int active = std::max(0, c.active);
    // Each dweller pays 5, so 7 give "+35". A zero amount carries no sign.
    EXPECT_EQ(Text(hud._dwellersFeeCurrent), (active ? "+" : "") + std::to_string(5 * active) + kTarv) << c.name;
    EXPECT_EQ(screen->GetAllPerks().size(), 2u) << c.name;
    screen->Hide();
    Frames(2);
  }
}

// The total is the dwellers' rent plus land and goods. Seven dwellers pay 35; with 20 for land
// that leaves +15, with a point rent of 15 as well it is 35 - 35 = 0, a sale makes 1 015, and a
// purchase makes 35 - 20 - 1000 = -985. Trade between two buildings of the player counts as 0.
TEST_F(MainPerkingHudTest, LandAndPointRentAndAlliancesWithOtherPlayersMakeTheDay) {
  struct Case {
    const char* name;
    int pointRent;  // 0: the point is not rented out
    const char* sellsTo;  // owner of the buyer of the beer line, or none
    const char* buysFrom;  // owner of the supplier of the malt need, or none
    std::string land, goods, total;
  };
  const std::string t = kTarv;
  const Case cases[] = {
      {"land rent only", 0, nullptr, nullptr, "-20" + t, "0" + t, "+15" + t},
      {"land and point rent", 15, nullptr, nullptr, "-35" + t, "0" + t, "0" + t},
      {"selling to another player", 0, "B", nullptr, "-20" + t, "+1 000" + t, "+1 015" + t},
      {"buying from another player", 0, nullptr, "B", "-20" + t, "-1 000" + t, "-985" + t},
      {"alliances between own buildings count nothing", 0, "A", "A", "-20" + t, "0" + t, "+15" + t},
  };
  for (const Case& c : cases) {
    BuildsController::GameStarted();
    auto& street = StreetsController::StreetsResponse.data.streets[0];
    // Removes the rented point that an earlier case may have added to the shared street response.
    street.points.clear();
    Build mine = Record("m1", "A", 0);
    mine.dwellers.totalActive = 7;  // 35 rent
    const BuildPoint* point = a->GetBuildPoints()[0];
    if (c.pointRent) {
      StreetsController::Street::Point rented;
      // The rent is found by the point's coordinates, so the record must carry the same pair as
      // the build point of the building.
      rented.x = point->XCoord;
      rented.y = point->CrutchYCoord();
      rented.rent = c.pointRent;
      street.points.push_back(rented);
    }
    BuildsController::UpdateBuild(mine);
    if (c.sellsTo) {
      // The indices 0, 1 and 2 keep the player's building, buyer and supplier apart when all three
      // belong to the same owner.
      Build buyer = Record("x1", c.sellsTo, c.sellsTo == std::string("A") ? 1 : 0);
      Link(mine, buyer);
    }
    if (c.buysFrom) {
      Build supplier = Record("x2", c.buysFrom, c.buysFrom == std::string("A") ? 2 : 1);
      Link(supplier, mine);
    }
    MainPerkingHUD* screen = Open("m1");
    ASSERT_NE(screen, nullptr) << c.name;
    MainPerkingHUD::MainHUD& hud = screen->GetMailHUD();
    EXPECT_EQ(Text(hud._landRent), c.land) << c.name;
    EXPECT_EQ(Text(hud._goodsAndProblem), c.goods) << c.name;
    EXPECT_EQ(Text(hud._totalPerDay), c.total) << c.name;
    screen->Hide();
    Frames(2);
  }
}

// The time left is finish minus the server's time and does not depend on start. 10126 - 10000 =
// 126 seconds reads 02:06, and 3725 seconds reads 62:05 because minutes run on past 59. A finish
// that is already past is held at 00:00.
TEST_F(MainPerkingHudTest, TheConstructionTimerShowsMinutesAndSecondsLeft) {
  NetworkController::StartTimeOnServer = 10000;
  // Tying the server time to the client's present second makes the server's time about 10000 while
  // the cases run.
  NetworkController::StartTimeOnClient = static_cast<int64_t>(std::nearbyint(eng::Time::unscaledTimeAsDouble()));
  struct Case {
    const char* name;
    int64_t start, finish;
    std::string text;
  };
  const Case cases[] = {
      {"two minutes six left", 9990, 10126, "<sprite=23> 02:06"},
      {"an hour and more", 10000, 10000 + 3725, "<sprite=23> 62:05"},
      {"a timer without length", 10000, 10000, "<sprite=23> 00:00"},
      {"a timer already past", 9000, 9500, "<sprite=23> 00:00"},
  };
  for (const Case& c : cases) {
    Build build = Record("m1", "A", 0);
    // Giving the record this part is what marks it as under construction; the screen then shows
    // the building root.
    build.building = Build::Building{};
    build.building->start = c.start;
    build.building->finish = c.finish;
    build.building->progress = 10;
    BuildsController::UpdateBuild(build);
    MainPerkingHUD* screen = Open("m1");
    ASSERT_NE(screen, nullptr) << c.name;
    Frames(1);
    EXPECT_EQ(Text(screen->GetMailHUD()._buildingTimer), c.text) << c.name;
    EXPECT_TRUE(screen->GetMailHUD()._buildingRootGO->activeSelf()) << c.name;
    EXPECT_FALSE(screen->GetMailHUD().HaveBuildedGO()) << c.name;
    screen->Hide();
    Frames(2);
  }
}

// The steps go round the player's own three buildings. From m2, next gives m0, then previous gives
// m2 and after that m1. The building of the other owner is stored as well, to show that it is
// skipped.
TEST_F(MainPerkingHudTest, NextAndPreviousStepThroughOwnBuildingsAndWrap) {
  for (size_t i = 0; i < 3; ++i) BuildsController::UpdateBuild(Record("m" + std::to_string(i), "A", 2 * i));
  BuildsController::UpdateBuild(Record("t1", "B", 0));
  MainPerkingHUD* screen = Open("m2");
  ASSERT_NE(screen, nullptr);
  // A function and not a value, because the selection changes with each click and has to be read
  // again.
  auto selected = [] { return BuildPoint::SelectedBuildedBuild->GetBuildInstanceItemId(false); };
  eng::ui::UiDriver::Click(screen->GetMailHUD()._nextBuildButton->gameObject());
  EXPECT_EQ(selected(), "m0") << "next on the last own building wraps to the first";
  EXPECT_EQ(MainPerkingHUD::Instance.get(), screen) << "the screen stays open";
  eng::ui::UiDriver::Click(screen->GetMailHUD()._prevBuildButton->gameObject());
  EXPECT_EQ(selected(), "m2");
  eng::ui::UiDriver::Click(screen->GetMailHUD()._prevBuildButton->gameObject());
  EXPECT_EQ(selected(), "m1");
}

// The building has a supplier, so the demolition is tried on a record with an alliance. Answering
// No must send nothing and leave the screen as it was; only Yes sends the request.
TEST_F(MainPerkingHudTest, DemolitionAsksThenSendsAndTheScreenClosesOnce) {
  Build mine = Record("m1", "A", 0);
  Build supplier = Record("t1", "B", 0);
  Link(supplier, mine);
  _server.Answer("/build/m1/destroy", test::ScriptedTransport::Ok());
  MainPerkingHUD* screen = Open("m1");
  ASSERT_NE(screen, nullptr);
  eng::ui::UiDriver::Click(screen->GetRemoveButton()->gameObject());
  EXPECT_EQ(OpenDialogs(), 1);
  ASSERT_TRUE(PressDialog("No"));
  Frames(2);
  EXPECT_TRUE(_server.RequestsTo("/build/m1/destroy").empty());
  EXPECT_EQ(MainPerkingHUD::Instance.get(), screen);

  eng::ui::UiDriver::Click(screen->GetRemoveButton()->gameObject());
  // Capturing starts after the refused attempt, so the counts below cover the confirmed demolition
  // alone.
  eng::LogCapture log;
  ASSERT_TRUE(PressDialog("Yes"));
  // Gives the server's answer time to arrive, the record time to go and the screen time to close.
  Frames(4);
  EXPECT_EQ(_server.RequestsTo("/build/m1/destroy").size(), 1u);
  EXPECT_TRUE(log.Contains("Build destroy done"));
  EXPECT_EQ(log.Count("Close window!!!"), 1u) << "logged once, not every frame";
  EXPECT_FALSE(MainPerkingHUD::Instance);
  EXPECT_TRUE(AbstractWindow::ContainsName("MainHUD"));
  std::vector<std::string> names;
  for (const PrimaryEvent& event : AnalyticsServices::Primary()) names.push_back(event.name);
  EXPECT_NE(std::find(names.begin(), names.end(), "NewPerking"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "RemoveBuild"), names.end());
}

TEST_F(MainPerkingHudTest, ABuildingGoneBeforeTheFillClosesTheScreenWithALogLine) {
  BuildsController::UpdateBuild(Record("m1", "A", 0));
  Select("m1");
  // Taken away between selecting and showing, so the screen's first fill has a selection without a
  // record behind it.
  BuildsController::AllBuilds.Remove("m1");
  eng::LogCapture log;
  MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
  Frames(3);
  EXPECT_FALSE(AbstractWindow::ContainsName(MainPerkingHUD::kWindowName));
  EXPECT_TRUE(log.Contains("PerkingHUD: the selected building is gone"));
  EXPECT_FALSE(BuildsController::AllBuilds.Find("m1")) << "reading the map inserted nothing";
}

}  // namespace

namespace {

// A push for the shown building refills the open screen within the call, so the text is 8 before
// any frame passes. Only the colour flash needs frames, and it has to end in the colour it started
// from.
TEST_F(MainPerkingHudTest, APushedRecordRefillsTheScreenAndFlashesAChangeOfDwellers) {
  Build mine = Record("m1", "A", 0);
  BuildsController::UpdateBuild(mine);
  MainPerkingHUD* screen = Open("m1");
  ASSERT_NE(screen, nullptr);
  // The widget is kept across the pushes, which works because a refill writes into the same text
  // object.
  eng::ui::Text* dwellers = screen->GetMailHUD()._currentDwellers.get();
  const eng::Color start = dwellers->color();
  mine.dwellers.totalActive = 8;
  BuildsController::UpdateBuild(mine);
  EXPECT_EQ(dwellers->text(), "8");
  Frames(3);
  EXPECT_NE(dwellers->color(), start) << "the increase flashes";
  for (int i = 0; i < 90; ++i) Frames(1);
  EXPECT_EQ(dwellers->color(), start) << "and ends in the start colour";
  // Other buildings are pushed through the same path, so the screen has to compare the id before
  // it refills.
  BuildsController::UpdateBuild(Record("t1", "B", 0));
  EXPECT_EQ(dwellers->text(), "8") << "another building's push changes nothing";
}

}  // namespace

namespace {

// The count sits directly left of its capacity. Growing it about its centre would push it over the
// "/10", so its right edge has to stay where it was.
TEST_F(MainPerkingHudTest, TheDwellersFlashGrowsTheCountAwayFromItsCapacity) {
  BuildsController::UpdateBuild(Record("m1", "A", 0));
  MainPerkingHUD* screen = Open("m1");
  ASSERT_NE(screen, nullptr);
  const MainPerkingHUD::MainHUD& hud = screen->GetMailHUD();
  // The layout is run before the corners are read, because they would otherwise be those of the
  // last pass. Corner 2 lies on the right side and corner 0 on the left.
  auto right = [](const eng::Handle<eng::ui::Text>& text) {
    eng::ui::LayoutPass::Run();
    return eng::ui::AsRect(text->transform())->worldCorners()[2].x;
  };
  auto left = [](const eng::Handle<eng::ui::Text>& text) {
    eng::ui::LayoutPass::Run();
    return eng::ui::AsRect(text->transform())->worldCorners()[0].x;
  };
  const float edge = right(hud._currentDwellers);
  ASSERT_LE(edge, left(hud._maxDwellers));
  screen->ShowDwellersChangeEffect(true);
  // The flash is at its largest about here; the check asks for 1.8 and not 2, so it need not hit
  // the exact frame of the peak.
  for (int i = 0; i < 30; ++i) Frames(1);  // the peak: twice the size
  EXPECT_GT(hud._currentDwellers->transform()->localScale().x, 1.8f);
  EXPECT_NEAR(right(hud._currentDwellers), edge, 0.5f) << "the count grows leftwards";
  EXPECT_LE(right(hud._currentDwellers), left(hud._maxDwellers)) << "and stays clear of \"/capacity\"";
}

TEST_F(MainPerkingHudTest, TheDemolitionQuestionsYesIsRedAndItsNoIsNot) {
  BuildsController::UpdateBuild(Record("m1", "A", 0));
  MainPerkingHUD* screen = Open("m1");
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(eng::ui::UiDriver::Click(screen->GetRemoveButton()->gameObject()));
  YesNoDialog* dialog = YesNoDialog::GetLastInstance();
  ASSERT_NE(dialog, nullptr);
  // Colours are compared by channel against limits, so shades may change as long as Yes stays
  // clearly red and No stays dark with red and green nearly equal.
  const eng::Color yes = dialog->_yesButton._buttonImage->color(), no = dialog->_noButton._buttonImage->color();
  EXPECT_GT(yes.r, 0.7f);
  EXPECT_LT(yes.g, 0.35f);
  EXPECT_LT(no.r, 0.5f) << "the safe answer is no alarm colour";
  EXPECT_LT(std::abs(no.r - no.g), 0.1f) << "nor the go-ahead green";
  dialog->Hide();
}

}  // namespace
