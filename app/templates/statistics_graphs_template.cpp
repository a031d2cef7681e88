// The statistics graphs "UI/StatisticsGraphs": the revenue, perk and dwellers graphs side by side in a
// carousel with its previous and next buttons, at the 1080 x 1920 reference size. Nothing in the game opens
// it; the graphs fill when their Init runs.
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/vertical_layout_group.h"
#include "screens/graph_dweller_hud.h"
#include "screens/graph_dweller_unit_hud.h"
#include "screens/graph_perk_draw_unit_hud.h"
#include "screens/graph_perk_unit_hud.h"
#include "screens/graph_perks_hud.h"
#include "screens/graph_revenue_draw_unit_hud.h"
#include "screens/graph_revenue_hud.h"
#include "screens/graph_revenue_unit_hud.h"
#include "screens/graph_shower_hider.h"

namespace {
using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using namespace sheet_layout;

// Panel width shared by the three graphs. Rows, curve and bars are inset 30 on each side, so they
// are 960 - 60 = 900 wide. The column offsets inside the rows are plain numbers fitted to those
// 900, so a new width here has to be followed by new offsets there.
constexpr float kPanelWidth = 960;

// A column of rows at top of the panel, its rows' parent.
UiNode Column(UiNode panel, const char* name, float top, float height) {
  // With height 1000 and a spacing of 6, a column holds 17 revenue rows of 50: 17 * 50 + 16 * 6 =
  // 946, while an 18th would bring it to 1002.
  UiNode column = At(panel, name, 30, top, {kPanelWidth - 60, height});
  auto* layout = column.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(6);
  // The group only places the rows. With child control off, each row keeps the size its own
  // template sets, 50 or 60 tall.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  return column;
}

// One line of a revenue list. The texts start empty and are handed to the GraphRevenueUnitHUD on
// the same root, which is the only link between this layout and the values shown.
eng::Template RevenueRow() {
  return eng::ui::UiTemplate("GraphRevenueUnitHUD", [](UiNode root) {
    root.Size({kPanelWidth - 60, 50});
    root.AddImage("", kRow);
    auto* row = root.Add<GraphRevenueUnitHUD>();
    row->_dayNumberValue = Label(root, "Day", 20, 0, 200, "", 30, TextAnchor::MiddleLeft, kMuted, 50);
    row->_dayValue = Label(root, "Net", 220, 0, 220, "", 30, TextAnchor::MiddleRight, kGold, 50);
    row->_incomeValue = Label(root, "Income", 440, 0, 200, "", 30, TextAnchor::MiddleRight, Color::white(), 50);
    row->_outcomeValue = Label(root, "Expenses", 650, 0, 220, "", 30, TextAnchor::MiddleRight, Color::white(), 50);
    // The strip covers 0 to 8 on the left edge and the day text starts at 20, so the two don't
    // touch. It starts inactive, and the row component holds its object to switch it on.
    UiNode marker = At(root, "Today", 0, 0, {8, 50});
    marker.AddImage("", kGold);
    marker.object()->SetActive(false);
    row->_actualDayMarker = marker.object();
  });
}

// A curve sample: a column whose height is the slider's value (the slider's track turned upright), with
// the marker at its top and the day label under it.
eng::Template CurveSample() {
  return eng::ui::UiTemplate("GraphRevenueDrawUnitHUD", [](UiNode root) {
    // The 1 x 300 is only a starting size, since the group over the samples controls both width
    // and height. The track inside is anchored to the centre point and keeps its own 300 length.
    root.Size({1, 300});
    auto* sample = root.Add<GraphRevenueDrawUnitHUD>();
    UiNode track = root.Child("Track").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size({300, 2});
    // A quarter turn about z points the track's local x axis upwards, so a fill that grows from
    // left to right grows from the bottom to the top, and the 300 x 2 track stands 300 tall.
    track.object()->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 0, 90));
    // The fill starts with no width at the track's left end, which is the bottom after the turn.
    // The slider gets its rect and sizes it from the value.
    UiNode fill = track.Child("Fill").Anchors({0, 0}, {0, 1}).Size({0, 0});
    fill.AddImage("", Color(0.3f, 0.78f, 0.45f, 0.35f));
    auto* slider = track.Add<eng::ui::Slider>();
    slider->SetFillRect(fill.rect());
    sample->_slider = slider;
    // Being a child of the fill, anchored to its far end, the marker follows the curve without any
    // code of its own. With the slider at half its range the fill is 150 long and the marker sits
    // halfway up.
    UiNode marker = fill.Child("Marker").Anchors({1, 0.5f}, {1, 0.5f}).Size({10, 10});
    marker.AddImage("UI/HUD/Disc", kGold);
    sample->_marker = marker.object();
    // The label hangs from the root and not from the track, so the quarter turn doesn't tip it
    // over. Its pivot is on its top edge, which puts all 30 units of it below the sample's bottom.
    sample->_dayValue = root.Child("Label").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 1}).Size({60, 30}).AddText("", 22);
    sample->_dayValue->SetAlignment(TextAnchor::MiddleCenter);
  });
}

// Prepares the parents and the unit templates and leaves them on the GraphRevenueHUD. No sample or
// row is created here.
void BuildRevenue(UiNode panel) {
  auto* graph = panel.Add<GraphRevenueHUD>();
  Label(panel, "Title", 30, 20, 600, "Revenue", 48, TextAnchor::MiddleLeft, kGold, 70);
  UiNode curve = At(panel, "Curve", 30, 110, {kPanelWidth - 60, 340});
  curve.AddImage("", kRow);
  UiNode samples = curve.Child("Samples").Stretch();
  auto* layout = samples.Add<eng::ui::HorizontalLayoutGroup>();
  // Here child control is on, unlike in Column: the samples have to fit the curve's box however
  // many there are, so the group sizes them.
  layout->SetChildControlWidth(true);
  layout->SetChildControlHeight(true);
  graph->_drawUnitsParent = samples.object()->transform();
  graph->_defaultDrawUnit = CurveSample();
  // Each entry points at a template field and a parent field of the graph, and the loop fills
  // both. The first entry has to spell out std::tuple, because the bare braces after it take their
  // type from it. The three columns cover the same rectangle, 500 to 1500 down the panel.
  for (auto [tpl, parent, name] : {std::tuple{&graph->_defaultUnit, &graph->_unitsParent, "Rows"},
                                   {&graph->_defaultIncomeUnit, &graph->_incomeUnitsParent, "IncomeRows"},
                                   {&graph->_defaultOutcomeUnit, &graph->_outcomeUnitsParent, "ExpenseRows"}}) {
    *tpl = RevenueRow();
    *parent = Column(panel, name, 500, 1000).object()->transform();
  }
}

// One line of the goods list, 60 tall to give the 50 x 50 icon a margin of 5 above and below.
eng::Template PerkRow() {
  return eng::ui::UiTemplate("GraphPerkUnitHUD", [](UiNode root) {
    root.Size({kPanelWidth - 60, 60});
    root.AddImage("", kRow);
    auto* row = root.Add<GraphPerkUnitHUD>();
    row->_image = At(root, "Icon", 10, 5, {50, 50}).AddImage();
    row->_perkName = Label(root, "Name", 70, 0, 300, "", 30, TextAnchor::MiddleLeft, Color::white(), 60);
    row->_perkTotalValue = Label(root, "Total", 370, 0, 160, "", 30, TextAnchor::MiddleRight, kGold, 60);
    // The caption and the number of the income are sibling objects, so the row keeps a handle to
    // each. Hiding the income means switching both.
    row->_incomeLabelRoot = Label(root, "IncomeLabel", 540, 0, 120, "in", 26, TextAnchor::MiddleRight, kMuted, 60)->gameObject();
    row->_perkInComeValue = Label(root, "Income", 660, 0, 100, "", 30, TextAnchor::MiddleRight, Color::white(), 60);
    row->_incomeValueRoot = row->_perkInComeValue->gameObject();
    // The last column ends at 770 + 120 = 890, just inside the 900 of the row.
    row->_perkOutComeValue = Label(root, "Expense", 770, 0, 120, "", 30, TextAnchor::MiddleRight, Color::white(), 60);
  });
}

// The pair of bars for one perk: income at 10 to 38 and expense at 42 to 70 of the 80 width. Both
// end at 280, and the icon takes 290 to 340, so the unit is as tall as the strip that holds it.
eng::Template PerkBars() {
  return eng::ui::UiTemplate("GraphPerkDrawUnitHUD", [](UiNode root) {
    root.Size({80, 340});
    auto* bars = root.Add<GraphPerkDrawUnitHUD>();
    bars->_icon = At(root, "Icon", 15, 290, {50, 50}).AddImage();
    bars->_increaseFiller = At(root, "Income", 10, 0, {28, 280}).AddImage("", Color(0.3f, 0.78f, 0.45f, 1));
    bars->_decreaseFiller = At(root, "Expense", 42, 0, {28, 280}).AddImage("", Color(0.9f, 0.38f, 0.34f, 1));
    // A filled image draws only a share of itself, so a bar's length can change while its 28 x 280
    // rectangle stays put.
    bars->_increaseFiller->SetType(eng::ui::Image::Type::Filled);
    bars->_decreaseFiller->SetType(eng::ui::Image::Type::Filled);
  });
}

void BuildPerks(UiNode panel) {
  auto* graph = panel.Add<GraphPerksHUD>();
  Label(panel, "Title", 30, 20, 600, "Goods", 48, TextAnchor::MiddleLeft, kGold, 70);
  UiNode bars = At(panel, "Bars", 30, 110, {kPanelWidth - 60, 340});
  bars.AddImage("", kRow);
  auto* layout = bars.Add<eng::ui::HorizontalLayoutGroup>();
  // The units keep their own 80 width, so ten of them fit the 900 strip: 10 * 80 + 9 * 10 = 890.
  layout->SetSpacing(10);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  graph->_perkDrawUnitsParent = bars.object()->transform();
  graph->_defaultPerkDrawUnit = PerkBars();
  graph->_perkUnitsParent = Column(panel, "Rows", 500, 1000).object()->transform();
  graph->_defaultPerkUnit = PerkRow();
  // The notice covers 250 to 320, inside the bars' strip at 110 to 450, and is added after the
  // strip so that it is drawn over it. It starts active, and the graph holds its object to switch
  // it.
  graph->_noPerksMarker = Label(panel, "NoPerks", 30, 250, kPanelWidth - 60, "No goods yet", 40, TextAnchor::MiddleCenter, kMuted, 70)->gameObject();
}

// One day of the dwellers list: the day, the total and a number for each of four roles, with the
// same kind of inactive strip as in the revenue row.
eng::Template DwellerRow() {
  return eng::ui::UiTemplate("GraphDwellerUnitHUD", [](UiNode root) {
    root.Size({kPanelWidth - 60, 50});
    root.AddImage("", kRow);
    auto* row = root.Add<GraphDwellerUnitHUD>();
    row->_dayNumberValue = Label(root, "Day", 20, 0, 200, "", 30, TextAnchor::MiddleLeft, kMuted, 50);
    row->_dayValue = Label(root, "Total", 220, 0, 120, "", 30, TextAnchor::MiddleRight, kGold, 50);
    // Pointers to the fields let one loop fill them. The order here sets the column order, at 360,
    // 490, 620 and 750, with the last ending at 870. All four nodes are named "Role", so only
    // these handles tell them apart.
    eng::Handle<eng::ui::Text>* values[] = {&row->_newbiesValue, &row->_residentsValue, &row->_workersValue, &row->_customersValue};
    for (int i = 0; i < 4; ++i) *values[i] = Label(root, "Role", 360 + 130.0f * i, 0, 120, "", 30, TextAnchor::MiddleRight, Color::white(), 50);
    UiNode marker = At(root, "Today", 0, 0, {8, 50});
    marker.AddImage("", kGold);
    marker.object()->SetActive(false);
    row->_atcualDayMarker = marker.object();
  });
}

// Index i means the same role in the colours, the fillers and the texts below, so the three arrays
// have to be reordered together.
void BuildDwellers(UiNode panel) {
  auto* graph = panel.Add<GraphDwellerHUD>();
  Label(panel, "Title", 30, 20, 600, "Dwellers", 48, TextAnchor::MiddleLeft, kGold, 70);
  graph->_todayValue = Label(panel, "Today", 630, 20, 300, "", 48, TextAnchor::MiddleRight, Color::white(), 70);
  UiNode bar = At(panel, "Bar", 30, 110, {kPanelWidth - 60, 60});
  bar.AddImage("", kRow);
  const Color colors[] = {Color(0.95f, 0.75f, 0.3f, 1), Color(0.35f, 0.62f, 0.95f, 1), Color(0.3f, 0.78f, 0.45f, 1),
                          Color(0.8f, 0.5f, 0.95f, 1)};
  eng::Handle<eng::ui::Image>* fillers[] = {&graph->_newbiesFiller, &graph->_residentsFiller, &graph->_workersFiller,
                                            &graph->_customersFiller};
  eng::Handle<eng::ui::Text>* texts[] = {&graph->_newbiesValue, &graph->_residentsValue, &graph->_workersValue,
                                         &graph->_customersValue};
  // The longer shares lie behind the shorter ones.
  for (int i = 3; i >= 0; --i) {
    // Every fill covers the whole bar and later children are drawn on top, which is why the loop
    // counts down: customers go in first, newbies last. A rear fill shows only where it reaches
    // past those in front. Filled to 0.5 behind one filled to 0.2, it is seen from 0.2 to 0.5.
    auto* fill = bar.Child("Fill").Stretch().AddImage("", colors[i]);
    fill->SetType(eng::ui::Image::Type::Filled);
    *fillers[i] = fill;
  }
  // Each number takes the colour of its share, which makes this line the bar's legend. The offsets
  // are 30, 260, 490 and 720, and the last ends at 940 of 960.
  for (int i = 0; i < 4; ++i) *texts[i] = Label(panel, "Role", 30 + 230.0f * i, 190, 220, "", 34, TextAnchor::MiddleLeft, colors[i], 60);
  // This panel has no tall chart, so its list starts at 300 instead of 500 and is 1200 tall. It
  // ends at 1500 like the others.
  graph->_dwellerUnitsParent = Column(panel, "Rows", 300, 1200).object()->transform();
  graph->_defaultDwellerUnit = DwellerRow();
}

// Children are drawn in the order they are added: the backdrop first, then the panels, and the two
// buttons last so that they stay on top.
void BuildGraphs(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kSecondLayer);
  root.Child("Back").Stretch().AddImage("", kSheet);
  auto* carousel = root.Add<GraphShowerHider>();
  // The points carry only a position, so their size is zero. At 1200 from the centre the near edge
  // of a 960 wide panel is 1200 - 480 = 720 away, outside the screen's half width of 540.
  UiNode left = root.Child("LeftPoint").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Position({-1200, 0}).Size({0, 0});
  UiNode centre = root.Child("CenterPoint").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size({0, 0});
  UiNode right = root.Child("RightPoint").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Position({1200, 0}).Size({0, 0});
  carousel->_leftPoint = left.object()->transform();
  carousel->_centerPoint = centre.object()->transform();
  carousel->_rightPoint = right.object()->transform();
  UiNode dots = root.Child("Dots").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -40}).Size({200, 40});
  // One table row per graph: its node name, the function that fills it and its starting x.
  struct Panel {
    const char* name;
    void (*build)(UiNode);
    float x;
  };
  const Panel panels[] = {{"Revenue", BuildRevenue, -1200}, {"Perks", BuildPerks, 0}, {"Dwellers", BuildDwellers, 1200}};
  // The index ties several things together: the panel's starting x, its GraphPos and its dot.
  // Entry 0 starts at the left, 1 in the centre and 2 at the right, so reordering the table also
  // means checking the x values.
  for (int i = 0; i < 3; ++i) {
    UiNode panel = root.Child(panels[i].name).Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Position({panels[i].x, -40}).Size({kPanelWidth, 1640});
    panel.AddImage("", Color(0, 0, 0, 0));
    panels[i].build(panel);
    GraphShowerHider::GraphRoot graphRoot;
    graphRoot._name = panels[i].name;
    graphRoot._graphRootTrans = panel.object()->transform();
    graphRoot._graphPos = i == 0 ? GraphShowerHider::GraphPos::Left : i == 1 ? GraphShowerHider::GraphPos::Center : GraphShowerHider::GraphPos::Right;
    // The dots start at 20, 80 and 140 and are 40 wide, which leaves 20 free at both ends of the
    // 200 strip.
    graphRoot._selectMarker = At(dots, "Dot", 20 + 60.0f * i, 0, {40, 40}).AddImage("UI/HUD/Disc");
    graphRoot._defaultColor = kMuted;
    graphRoot._selectedColor = kGold;
    // The vector stores a copy, so every field has to be set before this call.
    carousel->_graphRoots.push_back(graphRoot);
  }
  // The buttons mirror each other: 30 to 150 and 930 to 1050 of 1080. They end at 1780 + 110 =
  // 1890 of 1920, leaving the same margin of 30 below.
  for (auto [name, x, isNext] : {std::tuple{"Previous", 30.0f, false}, {"Next", 930.0f, true}}) {
    UiNode button = At(root, name, x, 1780, {120, 110});
    button.AddImage("UI/HUD/Disc", Color(0.3f, 0.42f, 0.7f, 1));
    button.Child("Label").Stretch().AddText(isNext ? ">" : "<", 56)->SetAlignment(TextAnchor::MiddleCenter);
    // isNext is a structured binding, so it is copied into a named capture, which also works
    // before C++20. The carousel is a raw pointer to a component on the root, above the button, so
    // the listener relies on that component still being there.
    button.AddButton()->onClick.AddListener([carousel, next = isNext] { carousel->SetGraph(next); });
  }
}
}  // namespace

// The name here has no "UI/" prefix. The full path is given where the template is registered.
eng::Template StatisticsGraphsTemplate() { return eng::ui::UiTemplate("StatisticsGraphs", BuildGraphs); }
