// The journal windows "UI/JournalHUD", "UI/ExpandedJournalUI" and "UI/Events": bottom sheets that a drag
// down or a press outside closes, at the 1080 x 1920 reference size.
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "core/ui/swipe_hider.h"
#include "core/util/symbols.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/vertical_layout_group.h"
#include "screens/diagram_default_unit.h"
#include "screens/diagram_history_unit.h"
#include "screens/diagram_main_unit.h"
#include "screens/diagram_unit.h"
#include "screens/event_unit.h"
#include "screens/main_journal_hud.h"
#include "screens/second_expanded_events.h"
#include "screens/second_expanded_graph_ui.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using namespace sheet_layout;

// Builds three journal windows on one pattern: add the window component, call BuildSheet for the
// frame, store the returned hider in the window, then fill the sheet and hand its labels, buttons
// and parents to the window's fields. List gives the two expanded windows a scrolling column.
// Repeated items such as period rows, event rows, legend rows and bar segments are passed on as
// templates instead of being built in place. Most texts start empty, because the windows own the
// data and this code owns the layout.
const Color kIncome(0.3f, 0.78f, 0.45f, 1);
const Color kExpense(0.9f, 0.38f, 0.34f, 1);
const Color kButton(0.24f, 0.7f, 0.35f, 1);

// What BuildSheet gives back: the node that takes the window's content, and the hider that sits on
// that same node. The pointer is borrowed, so it must not outlive the sheet.
struct Sheet {
  UiNode node;
  SwipeHider* hider = nullptr;
};

// A sheet of height at the bottom of the screen with a title, a close button and its swipe hider; the
// window dims the city behind it.
Sheet BuildSheet(UiNode root, int sortingOrder, float height, const std::string& title) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(sortingOrder);
  // Created before the sheet so that the sheet lies over it; presses on the sheet's own area then
  // don't count as presses outside.
  UiNode outside = root.Child("Outside").Stretch();
  outside.AddImage("", Color(0, 0, 0, 0.35f));
  eng::ui::Button* pressOutside = outside.AddButton();
  // Stretched along the bottom edge with its pivot there too, so the height grows upwards: 1780 on
  // a 1920 screen leaves a strip of 140 for outside presses.
  UiNode sheet = root.Child("Sheet").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, height});
  sheet.AddImage("", kSheet);
  sheet.Child("Handle").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -14}).Size({160, 14}).AddImage("", Color(0.5f, 0.5f, 0.55f, 1));
  UiNode close = sheet.Child("Close").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-30, -30}).Size({90, 90});
  close.AddImage("UI/HUD/Disc", Color(0.55f, 0.22f, 0.22f, 1));
  close.Child("Label").Stretch().AddText("x", 48)->SetAlignment(TextAnchor::MiddleCenter);
  eng::ui::Button* closeButton = close.AddButton();
  Label(sheet, "Title", 60, 50, 800, title, 60, TextAnchor::MiddleLeft, kGold, 80);
  // Both points hang from the root and not from the sheet, so they stay put while the sheet moves.
  // ShowPoint matches the sheet's resting place at the bottom edge, and PressPoint lies 300 below
  // it.
  UiNode showPoint = root.Child("ShowPoint").Anchors({0.5f, 0}, {0.5f, 0}).Size({0, 0});
  UiNode pressPoint = root.Child("PressPoint").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, -300}).Size({0, 0});
  auto* hider = sheet.Add<SwipeHider>();
  hider->SetHideButton(pressOutside);
  hider->SetRoot(sheet.object()->transform());
  hider->SetShowPoint(showPoint.object()->transform());
  hider->SetPressPoint(pressPoint.object()->transform());
  // The hider's button slot is taken by the outside area, so the close button raises the same
  // hider's OnPressed itself. The lambda holds a bare pointer, which works because the hider sits
  // on the sheet that contains this button.
  closeButton->onClick.AddListener([hider] { hider->OnPressed.Raise(); });
  return {sheet, hider};
}

// A vertical list at (0, top) of the sheet, width 1080 and height; its rows' parent.
UiNode List(UiNode sheet, float top, float height, float spacing) {
  UiNode view = At(sheet, "List", 0, top, {1080, height});
  view.AddImage("", Color(0, 0, 0, 0));  // catches the drags between rows
  auto* scroll = view.Add<eng::ui::ScrollRect>();
  scroll->SetHorizontal(false);
  // Pinned to the top with the pivot at the top, so the content grows downwards as rows are added.
  UiNode rows = view.Child("Rows").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
  auto* layout = rows.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(spacing);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  // Rows keep the width and height they set for themselves, such as 960 x 130 for a period row.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  // The content starts at height 0 and takes its height from the rows. With rows of 130 and a
  // spacing of 12, five need 698 and fit a view of 790, while six need 840 and scroll.
  rows.Add<eng::ui::ContentSizeFitter>()->SetVerticalFit(eng::ui::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(rows.rect());
  scroll->SetViewport(view.rect());
  return rows;
}

// The fixed left edge of 90 centres the 900 wide button on a parent of 1080, so the parent should
// be a full-width sheet. The caller gets the button to store in its window.
eng::ui::Button* WideButton(UiNode parent, const char* name, float top, const std::string& label, Color color) {
  UiNode button = At(parent, name, 90, top, {900, 130});
  button.AddImage("", color);
  button.Child("Label").Stretch().AddText(label, 48)->SetAlignment(TextAnchor::MiddleCenter);
  return button.AddButton();
}

void BuildJournal(UiNode root) {
  auto* window = root.Add<MainJournalHUD>();
  window->SetScreenOverlap(true);
  Sheet sheet = BuildSheet(root, ui_sorting::kMainLayer, 900, Localization::Get("Journal_Title"));
  window->_swipeHider = sheet.hider;
  // The block ends at 370, and the three buttons below start 160 apart, which leaves 30 between
  // them. The last ends at 860, inside the sheet's 900.
  UiNode today = At(sheet.node, "Today", 60, 170, {960, 200});
  today.AddImage("", kRow);
  Label(today, "Label", 30, 20, 900, Localization::Get("Journal_TodayNet"), 40, TextAnchor::MiddleLeft, kMuted, 60);
  window->_totalIncomeTextArea = Label(today, "Total", 30, 80, 900, "- $0.00", 80, TextAnchor::MiddleCenter, kGold, 100);
  window->_moreInfoButton = WideButton(sheet.node, "MoreInfo", 410, Localization::Get("Journal_MoreInfo"), Color(0.3f, 0.42f, 0.7f, 1));
  window->_eventsButton = WideButton(sheet.node, "Events", 570, Localization::Get("Journal_Events"), Color(0.3f, 0.42f, 0.7f, 1));
  window->_adsButton = WideButton(sheet.node, "WatchAd", 730, Symbols::Get(Symbols::SymbolType::ad) + Localization::Get("Journal_Ad"), kButton);
}

eng::Template LegendRow() {
  return eng::ui::UiTemplate("DiagramHistoryUnit", [](UiNode root) {
    // The width equals that of the diagram column, and the value ends exactly there: 290 + 150 =
    // 440. The height of 44 plus the legend's spacing of 2 is the 46 that BuildDiagram reckons
    // with.
    root.Size({440, 44});
    auto* row = root.Add<DiagramHistoryUnit>();
    row->_image = At(root, "Swatch", 0, 8, {28, 28}).AddImage("UI/HUD/Disc");
    row->_labelTextArea = Label(root, "Label", 40, 0, 250, "", 30, TextAnchor::MiddleLeft, kMuted, 44);
    row->_valueTextArea = Label(root, "Value", 290, 0, 150, "", 30, TextAnchor::MiddleRight, Color::white(), 44);
  });
}

eng::Template BarSegment() {
  return eng::ui::UiTemplate("DiagramValue", [](UiNode root) {
    // Each segment covers the whole bar and shows its share through the image's fill, so segments
    // lie over one another and their drawing order matters.
    root.Stretch();
    root.AddImage()->SetType(eng::ui::Image::Type::Filled);
  });
}

// One diagram in a column of the block at x: label, total, the stacked bar and the legend rows.
DiagramUnit* BuildDiagram(UiNode parent, const char* name, float x, Color accent) {
  UiNode column = At(parent, name, x, 90, {440, 520});
  auto* diagram = column.Add<DiagramUnit>();
  diagram->_labelTextArea = Label(column, "Label", 0, 0, 440, "", 40, TextAnchor::MiddleLeft, accent, 56);
  diagram->_totalValueTextArea = Label(column, "Total", 0, 56, 440, "", 44, TextAnchor::MiddleLeft, Color::white(), 60);
  UiNode bar = At(column, "Bar", 0, 126, {440, 36});
  bar.AddImage("", Color(0.3f, 0.3f, 0.35f, 1));
  diagram->_valueParent = bar.object()->transform();
  diagram->_valueUnit = BarSegment();
  // Room for eight legend rows. The legend ends at 90 + 176 + 368 = 634 in a block 640 high. It
  // has a fixed height and no scrolling, so a ninth row would run out of the block.
  UiNode legend = At(column, "Legend", 0, 176, {440, 8 * 46});
  auto* layout = legend.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(2);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  diagram->_historyParent = legend.object()->transform();
  diagram->_historyUnit = LegendRow();
  return diagram;
}

// A diagram of a period row: its label and total only.
DiagramUnit* BuildRowDiagram(UiNode parent, const char* name, float x, Color accent) {
  // The bar and legend fields keep the defaults of DiagramUnit, so this unit has no place for
  // segments or legend rows.
  UiNode column = At(parent, name, x, 70, {440, 50});
  auto* diagram = column.Add<DiagramUnit>();
  diagram->_labelTextArea = Label(column, "Label", 0, 0, 200, "", 32, TextAnchor::MiddleLeft, accent, 50);
  diagram->_totalValueTextArea = Label(column, "Total", 200, 0, 240, "", 34, TextAnchor::MiddleRight, Color::white(), 50);
  return diagram;
}

eng::Template PeriodRow() {
  return eng::ui::UiTemplate("DiagramMainUnit", [](UiNode root) {
    root.Size({960, 130});
    root.AddImage("", kRow);
    auto* row = root.Add<DiagramMainUnit>();
    row->_dayNumberTextArea = Label(root, "Period", 30, 10, 500, "", 40, TextAnchor::MiddleLeft, Color::white(), 56);
    row->_totalIncomeTextArea = Label(root, "Total", 530, 10, 400, "", 42, TextAnchor::MiddleRight, kGold, 56);
    // The two columns share the row evenly: 30 to 470 and 490 to 930, with 30 left at the right
    // edge of 960. The large block above the list uses the same two offsets.
    row->_incomeDiagramUnit = BuildRowDiagram(root, "Income", 30, kIncome);
    row->_outcomeDiagramUnit = BuildRowDiagram(root, "Expenses", 490, kExpense);
  });
}

void BuildExpandedJournal(UiNode root) {
  auto* window = root.Add<SecondExpandedGraphUI>();
  window->SetScreenOverlap(true);
  Sheet sheet = BuildSheet(root, ui_sorting::kSecondLayer, 1780, Localization::Get("ExpandedJournalUI_Title"));
  window->_swiper = sheet.hider;
  UiNode block = At(sheet.node, "Latest", 60, 150, {960, 640});
  block.AddImage("", kRow);
  auto* latest = block.Add<DiagramDefaultUnit>();
  window->_defaultDiagramUnit = latest;
  latest->_dayNumberTextArea = Label(block, "Day", 30, 20, 450, "", 44, TextAnchor::MiddleLeft, Color::white(), 60);
  latest->_totalIncomeTextArea = Label(block, "Total", 480, 20, 450, "", 44, TextAnchor::MiddleRight, kGold, 60);
  latest->_incomeDiagramUnit = BuildDiagram(block, "Income", 30, kIncome);
  latest->_outcomeDiagramUnit = BuildDiagram(block, "Expenses", 490, kExpense);
  // The segment and swatch images are created without a tint, so the category colours are kept
  // here on the block. They are written out as numbers: changing kIncome or kExpense does not
  // change the entries that happen to equal them.
  latest->_goodsSellColor = Color(0.3f, 0.78f, 0.45f, 1);
  latest->_dwellersRentColor = Color(0.35f, 0.62f, 0.95f, 1);
  latest->_adsColor = Color(0.95f, 0.75f, 0.3f, 1);
  latest->_rewardsColor = Color(0.8f, 0.5f, 0.95f, 1);
  latest->_purchaseColor = Color(0.3f, 0.85f, 0.85f, 1);
  latest->_landLeaseColor = Color(0.6f, 0.85f, 0.35f, 1);
  latest->_depositeColor = Color(1, 0.6f, 0.75f, 1);
  latest->_heistProfitColor = Color(0.75f, 0.75f, 0.8f, 1);
  latest->_goodsExpensesColor = Color(0.9f, 0.38f, 0.34f, 1);
  latest->_constructionColor = Color(0.95f, 0.62f, 0.3f, 1);
  latest->_TenentLeaseColor = Color(0.7f, 0.45f, 0.9f, 1);
  latest->_landRentColor = Color(0.55f, 0.55f, 0.95f, 1);
  latest->_StolenColor = Color(0.6f, 0.6f, 0.6f, 1);

  // The sheet is filled from top to bottom by fixed numbers: the block ends at 790, the list runs
  // from 810 to 1600 and the button from 1620 to 1750, within 1780. Making one part taller means
  // moving those below it.
  UiNode rows = List(sheet.node, 810, 790, 12);
  // List returns just the node, so the layout group it added is looked up again; this depends on
  // List keeping that component on the rows.
  window->_vertGroup = rows.object()->GetComponent<eng::ui::VerticalLayoutGroup>();
  window->_historyParent = rows.object()->transform();
  window->_historyDefaultUnit = PeriodRow();
  window->_adsWatchButton = WideButton(sheet.node, "WatchAd", 1620, Symbols::Get(Symbols::SymbolType::ad) + Localization::Get("Journal_Ad"), kButton);
}

// The logo of each event: a disc tinted by what the event means to the business.
std::vector<EventUnit::EventLogo> Logos(eng::ui::Image* image) {
  const Color good = kIncome, bad = kExpense, info(0.35f, 0.62f, 0.95f, 1), rank(0.95f, 0.75f, 0.3f, 1);
  std::vector<EventUnit::EventLogo> logos;
  // The explicit std::pair on the first entry gives the list its element type, and the plain
  // braces after it convert to that type. Every logo gets the same image and the same disc, so the
  // entries differ in name and tint alone.
  for (auto [name, color] : {std::pair{"build_create", info}, {"build_cancel", bad}, {"build_connectionlost", bad},
                             {"build_reward", good}, {"build_perksell", good}, {"perk_start_positive", info},
                             {"perk_stop_positive", bad}, {"perk_produced_negative", good},
                             {"perk_produced_positive_all", rank}, {"dwellers_outdone", bad},
                             {"user_topchange_up", rank}, {"user_topchange_down", rank}})
    logos.push_back({name, image, "UI/HUD/Disc", color});
  return logos;
}

eng::Template EventRow() {
  return eng::ui::UiTemplate("EventUnit", [](UiNode root) {
    root.Size({960, 130});
    root.AddImage("", kRow);
    auto* row = root.Add<EventUnit>();
    // The one image is created here and shared by all the logo entries, so picking a logo changes
    // this image and not which object is shown.
    row->_logos = Logos(At(root, "Logo", 24, 33, {64, 64}).AddImage("UI/HUD/Disc"));
    row->_infoTextArea = Label(root, "Info", 110, 10, 560, "", 34, TextAnchor::MiddleLeft, Color::white(), 110);
    row->_dataTextArea = Label(root, "Date", 680, 14, 150, "", 28, TextAnchor::MiddleRight, kMuted, 50);
    row->_timeTextArea = Label(root, "Time", 680, 66, 150, "", 28, TextAnchor::MiddleRight, kMuted, 50);
    UiNode go = At(root, "Go", 850, 25, {90, 80});
    go.AddImage("", kButton);
    go.Child("Label").Stretch().AddText(Localization::Get("Events_Go"), 32)->SetAlignment(TextAnchor::MiddleCenter);
    row->_useButton = go.AddButton();
    // Copies of the row start without the button. The _useButton field is set all the same, so the
    // row can reach the button and switch its object on.
    go.object()->SetActive(false);
  });
}

void BuildEvents(UiNode root) {
  auto* window = root.Add<SecondExpandedEvents>();
  window->SetScreenOverlap(true);
  Sheet sheet = BuildSheet(root, ui_sorting::kSecondLayer, 1700, Localization::Get("Events_Title"));
  window->_swipeHider = sheet.hider;
  // Ten rows of 130 with gaps of 10 take 1390 and fit the view of 1500; an eleventh brings it to
  // 1530 and the list scrolls.
  UiNode rows = List(sheet.node, 160, 1500, 10);
  window->_unitsParent = rows.object()->transform();
  window->_defaultUnitGO = EventRow();
}
}  // namespace

eng::Template JournalHudTemplate() { return eng::ui::UiTemplate("JournalHUD", BuildJournal); }
eng::Template ExpandedJournalTemplate() { return eng::ui::UiTemplate("ExpandedJournalUI", BuildExpandedJournal); }
eng::Template EventsTemplate() { return eng::ui::UiTemplate("Events", BuildEvents); }
