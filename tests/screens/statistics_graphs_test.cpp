// The statistics graphs of the "UI/StatisticsGraphs" template over stored summaries: the revenue rows and
// curve, the perk rows and bars, the dwellers fills and rows, and the carousel's turns and name search.
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"
#include "game/user_log_controller.h"
#include "screens/graph_dweller_hud.h"
#include "screens/graph_dweller_unit_hud.h"
#include "screens/graph_perk_draw_unit_hud.h"
#include "screens/graph_perk_unit_hud.h"
#include "screens/graph_perks_hud.h"
#include "screens/graph_revenue_draw_unit_hud.h"
#include "screens/graph_revenue_hud.h"
#include "screens/graph_revenue_unit_hud.h"
#include "screens/graph_shower_hider.h"
#include "tests/screens/dialog_fixture.h"

namespace {

using Day = UserLogController::SummariseResponse::Data;

// Fills the statistics graphs from day summaries or perk entries put in by the test, then reads
// back rows, curve samples, bar fills and labels. Store replaces the static summary, and a graph
// shows it only after Init, so the order is Store, Init, check. Day 0 is today and higher indexes
// lie further back. The graphs share one template instance within a test, so a repeated Init also
// shows that old rows are replaced. The last test turns the carousel that holds the graphs.
class StatisticsGraphsTest : public test::DialogTest {
 protected:
  // The frame after instantiating gives the template's components a turn before a test looks for
  // them.
  void SetUp() override {
    DialogTest::SetUp();
    _graphs = eng::Instantiate(*eng::Resources::Load("UI/StatisticsGraphs"));
    Frames(1);
  }
  // The summary and the perk catalogue are static and would outlive the test, so they are emptied
  // here.
  void TearDown() override {
    UserLogController::UserSummarise = {};
    BuildsController::GameStarted();
    PerksCatalogController::PerksCatalogResponse = {};
    DialogTest::TearDown();
  }
  // Passes true so that a graph on an inactive object is found as well. The result is null if the
  // template has no such component.
  template <class T>
  T* Graph() const {
    return _graphs->GetComponentInChildren<T>(true);
  }
  static void Store(std::vector<Day> days) { UserLogController::UserSummarise.data = std::move(days); }
  // Heights come in sample order, starting with today's end of the curve.
  static std::vector<float> Heights(const GraphRevenueHUD& graph) {
    std::vector<float> heights;
    for (const auto& sample : graph.AllDrawUnits()) heights.push_back(sample->_slider->value());
    return heights;
  }

  eng::GameObject* _graphs = nullptr;
};

TEST_F(StatisticsGraphsTest, ThirtyDaysGiveNinetyRowsAndACurveOf901SamplesLabelledByDay) {
  std::vector<Day> days(30);
  // Today gets 0 and each older day 10 more, up to 290 for day 29, so the curve's lowest and
  // highest points are known.
  for (size_t d = 0; d < days.size(); ++d) days[d].perksell = static_cast<int32_t>(10 * d);
  Store(days);
  GraphRevenueHUD* graph = Graph<GraphRevenueHUD>();
  ASSERT_NE(graph, nullptr);
  graph->Init();
  // Each of the three lists, total, income and outcome, has one row per day: 3 times 30 is 90.
  EXPECT_EQ(graph->AllUnits().size() + graph->AllIncomeUnits().size() + graph->AllOutcomeUnits().size(), 90u);
  // The number of samples does not depend on the days; one or four days are expected to give 901
  // too.
  ASSERT_EQ(graph->AllDrawUnits().size(), 901u);
  std::vector<std::string> labels;
  for (const auto& sample : graph->AllDrawUnits())
    if (!sample->_dayValue->text().empty()) labels.push_back(sample->_dayValue->text());
  std::vector<std::string> expected;
  // Thirty days carry 31 labels, 0 to 30, because the far end of the curve is labelled too. All
  // other samples have an empty text.
  for (int day = 0; day <= 30; ++day) expected.push_back(std::to_string(day));
  EXPECT_EQ(labels, expected);
  EXPECT_EQ(graph->AllDrawUnits()[0]->_marker->transform()->localScale().x, 1.0f) << "today's sample is big";
  EXPECT_EQ(graph->AllDrawUnits()[1]->_marker->transform()->localScale().x, 0.5f);
  // The curve runs from today's point (the lowest) to the oldest day's (the highest); samples lie in front.
  EXPECT_FLOAT_EQ(graph->AllDrawUnits().front()->_slider->value(), 0.0f);
  // Heights are scaled between the lowest and the highest day, so 0 becomes 0.0 and 290 becomes
  // 1.0.
  EXPECT_FLOAT_EQ(graph->AllDrawUnits().back()->_slider->value(), 1.0f);
  // Siblings are drawn in order, so the last sample at index 0 lies behind all earlier ones.
  EXPECT_EQ(graph->AllDrawUnits().back()->gameObject()->transform()->GetSiblingIndex(), 0);

  struct View {
    int param;
    const std::vector<eng::Handle<GraphRevenueUnitHUD>>* shown;
  };
  // Ends on 0, the totals, after both other views, so every call has to hide one list and show
  // another.
  for (const View& v : {View{1, &graph->AllIncomeUnits()}, View{2, &graph->AllOutcomeUnits()}, View{0, &graph->AllUnits()}}) {
    graph->SetShowParams(v.param);
    // Lists are compared by address, which works because the views above point at the graph's own
    // vectors.
    for (const auto* list : {&graph->AllUnits(), &graph->AllIncomeUnits(), &graph->AllOutcomeUnits()})
      for (const auto& row : *list) EXPECT_EQ(row->gameObject()->activeSelf(), list == v.shown) << v.param;
  }
  graph->Init();
  EXPECT_EQ(graph->AllDrawUnits().size(), 901u) << "a second fill replaces the first";
}

TEST_F(StatisticsGraphsTest, ADaysRowShowsItsSignGlyphAndTwoDecimals) {
  std::vector<Day> days(2);
  days[0].perksell = 40;
  days[1].perksell = 500;
  // Day 1 earns 500 and spends 200, so its rows read 500.00, 200.00 and a total of 300.00. The
  // minus sign is written before the glyph, not before the number.
  days[1].building = -200;
  Store(days);
  GraphRevenueHUD* graph = Graph<GraphRevenueHUD>();
  graph->Init();
  const GraphRevenueUnitHUD& past = *graph->AllUnits()[1];
  EXPECT_EQ(past._dayNumberValue->text(), "Day 1");
  EXPECT_EQ(past._dayValue->text(), "+ <sprite=7>300.00");
  EXPECT_EQ(past._incomeValue->text(), "+ <sprite=7>500.00");
  EXPECT_EQ(past._outcomeValue->text(), "- <sprite=7>200.00");
  const GraphRevenueUnitHUD& today = *graph->AllUnits()[0];
  EXPECT_EQ(today._dayNumberValue->text(), "Today");
  // Today's row uses a different glyph from the past rows, 4 instead of 7.
  EXPECT_EQ(today._dayValue->text(), "+ <sprite=4>40.00");
  EXPECT_TRUE(today._actualDayMarker->activeSelf());
}

TEST_F(StatisticsGraphsTest, OneDayOrEqualDaysDrawAFlatCurveAtHalfHeightAndNoDaysNothing) {
  // With one day or four equal days the highest and lowest values are the same. Scaling would
  // divide by zero, so the curve is expected at 0.5 throughout.
  for (size_t count : {size_t{1}, size_t{4}}) {
    std::vector<Day> days(count);
    for (auto& day : days) day.ads = 50;
    Store(days);
    GraphRevenueHUD* graph = Graph<GraphRevenueHUD>();
    graph->Init();
    const auto heights = Heights(*graph);
    ASSERT_EQ(heights.size(), 901u);
    for (float h : heights) ASSERT_FLOAT_EQ(h, 0.5f) << count;
  }
  // The graph still holds the rows of the four-day case, so this also checks that an empty Init
  // removes them.
  Store({});
  GraphRevenueHUD* graph = Graph<GraphRevenueHUD>();
  graph->Init();
  EXPECT_TRUE(graph->AllDrawUnits().empty());
  EXPECT_TRUE(graph->AllUnits().empty());
}

// Adds two perks to the catalogue, one reached through a positive line and one through a negative
// one. Graph entries carry the id of the line, such as "line1", which leads to a perk id and from
// there to the name shown.
class PerkGraphTest : public StatisticsGraphsTest {
 protected:
  void SetUp() override {
    StatisticsGraphsTest::SetUp();
    auto perk = [](const char* id, const char* name) {
      PerksCatalogController::Perk p;
      p._id = id;
      p.name = name;
      return p;
    };
    PerksCatalogController::PerksCatalogResponse.data.perks = {perk("beer", "Craft Beer"), perk("malt", "Malt")};
    BuildsController::Positive line;
    line._id = "line1";
    line.perkId = "beer";
    BuildsController::AllPositivePerks.Store("line1", line);
    BuildsController::Negative need;
    need._id = "need1";
    need.perkId = "malt";
    BuildsController::AllNegativePerks.Store("need1", need);
  }
};

TEST_F(PerkGraphTest, RepeatedIdsMergeIntoOneRowAndTheBarsScaleBetweenTheExtremes) {
  GraphPerksHUD* graph = Graph<GraphPerksHUD>();
  ASSERT_NE(graph, nullptr);
  // The two "line1" entries add up to 10 + 5 = 15 income and -2 - 1 = -3 outcome, a total of 12.
  // "need1" has 4 and -8.
  graph->Init({{"line1", 10, -2}, {"need1", 4, -8}, {"line1", 5, -1}});
  ASSERT_EQ(graph->PerkUnits().size(), 2u);
  const GraphPerkUnitHUD& beer = *graph->PerkUnits()[0];
  EXPECT_EQ(beer._perkName->text(), "Craft Beer");
  EXPECT_EQ(beer._perkTotalValue->text(), "12");
  EXPECT_EQ(beer._perkInComeValue->text(), "15");
  // The sprite name is the perk's name with the space turned into an underscore, plus _P for a
  // positive line or _N for a negative one.
  EXPECT_EQ(beer._image->sprite(), "PerkSprites/Craft_Beer_P");
  EXPECT_TRUE(beer._incomeLabelRoot->activeSelf());
  EXPECT_FALSE(graph->PerkUnits()[1]->_incomeLabelRoot->activeSelf());
  EXPECT_EQ(graph->PerkUnits()[1]->_image->sprite(), "PerkSprites/Malt_N");
  // The bars of the first entry lie in front: [malt, beer] in sibling order.
  const GraphPerkDrawUnitHUD& beerBars = *graph->PerkDrawUnits()[0];
  // Each bar is scaled between the extremes of its own column: income 15 is the highest and fills
  // whole, 4 is the lowest and stays empty.
  EXPECT_FLOAT_EQ(beerBars._increaseFiller->fillAmount(), 1.0f);
  // The outcome is compared with its sign, so -3 is the highest of -3 and -8 and fills whole
  // although its amount is smaller.
  EXPECT_FLOAT_EQ(beerBars._decreaseFiller->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(graph->PerkDrawUnits()[1]->_increaseFiller->fillAmount(), 0.0f);
  EXPECT_FALSE(graph->_noPerksMarker->activeSelf());
}

TEST_F(PerkGraphTest, EqualValuesFillWholeNoPerksShowTheMarkerAndAnUnknownIdStops) {
  GraphPerksHUD* graph = Graph<GraphPerksHUD>();
  // Equal values leave no range to scale by. The bars then fill whole, unlike the revenue curve,
  // which rests at half height.
  graph->Init({{"line1", 7, -3}, {"need1", 7, -3}});
  for (const auto& bars : graph->PerkDrawUnits()) {
    EXPECT_FLOAT_EQ(bars->_increaseFiller->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(bars->_decreaseFiller->fillAmount(), 1.0f);
  }
  graph->Init({});
  EXPECT_TRUE(graph->PerkUnits().empty());
  EXPECT_TRUE(graph->_noPerksMarker->activeSelf());
  // The unknown id sits in the middle: the row before it is kept and "need1" after it is never
  // reached, so one row remains.
  graph->Init({{"line1", 1, 0}, {"gone", 1, 0}, {"need1", 1, 0}});
  EXPECT_EQ(graph->PerkUnits().size(), 1u);
}

TEST_F(StatisticsGraphsTest, TheDwellersGraphStacksTodaysRolesAndHasARowPerDay) {
  struct Case {
    Day::DwellersRoles roles;
    // The fills are running sums over the day's total, so each filler covers the ones before it.
    // For 10 dwellers: 2 newbies give 0.2, 4 residents raise it to 0.6, 3 workers to 0.9 and 1
    // customer to 1.0. Without dwellers all stay 0 and nothing is divided by zero.
    std::vector<float> fills;  // newbies, residents, workers, customers
  };
  const Case cases[] = {
      {{2, 3, 4, 1}, {0.2f, 0.6f, 0.9f, 1.0f}},  // newbies, trainees (workers), employee (residents), staff
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<Day> days(3);
    days[0].dwellersRoles = c.roles;
    // Only the row list may show this day; the values and fills at the top come from day 0.
    days[2].dwellersRoles = {1, 1, 1, 1};
    Store(days);
    GraphDwellerHUD* graph = Graph<GraphDwellerHUD>();
    ASSERT_NE(graph, nullptr);
    graph->Init();
    EXPECT_EQ(graph->_todayValue->text(), std::to_string(c.roles.All()));
    EXPECT_EQ(graph->_newbiesValue->text(), "<sprite=1> " + std::to_string(c.roles.newbies));
    EXPECT_EQ(graph->_workersValue->text(), "<sprite=2> " + std::to_string(c.roles.trainees));
    // The order must match the columns of fills, with residents before workers.
    const eng::ui::Image* fillers[] = {graph->_newbiesFiller.get(), graph->_residentsFiller.get(), graph->_workersFiller.get(),
                                       graph->_customersFiller.get()};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(fillers[i]->fillAmount(), c.fills[i]) << i;
    ASSERT_EQ(graph->DwellerUnits().size(), 3u);
    EXPECT_EQ(graph->DwellerUnits()[0]->_dayNumberValue->text(), "Today");
    EXPECT_EQ(graph->DwellerUnits()[2]->_dayNumberValue->text(), "Day 2");
    EXPECT_EQ(graph->DwellerUnits()[2]->_dayValue->text(), "4");
  }
}

TEST_F(StatisticsGraphsTest, TheCarouselTurnsAroundAndFindsAGraphByName) {
  GraphShowerHider* carousel = Graph<GraphShowerHider>();
  ASSERT_NE(carousel, nullptr);
  ASSERT_EQ(carousel->_graphRoots.size(), 3u);
  // Starts on the last of three graphs, so one turn forward has to wrap to 0, and the turn back
  // below wraps to 2 again.
  carousel->_actualGraphNum = 2;
  carousel->SetGraph(true);
  // The number changes at once, while the graphs themselves need the following frames to reach
  // their places.
  EXPECT_EQ(carousel->_actualGraphNum, 0);
  Frames(60);
  const auto& roots = carousel->_graphRoots;
  EXPECT_EQ(roots[0].Pos(), GraphShowerHider::GraphPos::Center);
  EXPECT_EQ(roots[2].Pos(), GraphShowerHider::GraphPos::Left);
  EXPECT_NEAR(roots[0]._graphRootTrans->position().x, carousel->_centerPoint->position().x, 1e-3);
  EXPECT_EQ(roots[0]._selectMarker->color(), roots[0]._selectedColor);
  EXPECT_EQ(roots[2]._selectMarker->color(), roots[2]._defaultColor);
  carousel->SetGraph(false);
  EXPECT_EQ(carousel->_actualGraphNum, 2);

  // Lets the backward turn finish before the search begins turning the carousel itself.
  Frames(60);
  carousel->SetGraphByName("Perks");
  // The search goes on over several frames. The limit makes a search that never ends fail the test
  // instead of hanging it.
  for (int i = 0; i < 300 && carousel->Searching(); ++i) Frames(1);
  EXPECT_FALSE(carousel->Searching());
  EXPECT_EQ(roots[static_cast<size_t>(carousel->_actualGraphNum)].GetName(), "Perks");
  // A name no graph carries ends after one round.
  carousel->SetGraphByName("Nowhere");
  for (int i = 0; i < 600 && carousel->Searching(); ++i) Frames(1);
  EXPECT_FALSE(carousel->Searching());
  // A full round without a match comes back to where it began, so "Perks" is still the chosen
  // graph.
  EXPECT_EQ(roots[static_cast<size_t>(carousel->_actualGraphNum)].GetName(), "Perks");
}

}  // namespace
