// The perk editor "Admin/PerksEditor" and the building-type editor "Admin/BuildsEditor": a title bar with
// the menu button and the screen's own buttons, the row that creates, and the enabled and the disabled
// rows in lists of their own.
#include "admin/admin_templates.h"

#include "admin/admin_widgets.h"
#include "admin/builds_editor_hud.h"
#include "admin/builds_editor_hud_unit.h"
#include "admin/builds_editor_perk_unit_hud.h"
#include "admin/perks_editor_hud.h"
#include "admin/perks_editor_hud_unit.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

namespace {
using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
namespace w = admin_widgets;

// Positions below are in the units of the 1920 x 1080 reference size.
constexpr float kWidth = w::kScreenWidth;
constexpr float kBarHeight = w::kBarHeight;
const Color kEnabledRow(0.14f, 0.16f, 0.22f, 1);
const Color kDisabledRow(0.22f, 0.13f, 0.14f, 1);
const Color kAddRow(0.12f, 0.2f, 0.15f, 1);

// Perk editor ---------------------------------------------------------------------------------------

constexpr float kPerkRowHeight = 84;

// Lays the row out from left to right with x as a cursor. The five fields move it from 16 to 1216,
// where the toggle goes. With an Edit button at 1406, "Add pair" starts at 1550 and ends at 1700,
// inside the 1880 wide row. Without one, "Add pair" takes the place at 1406 and _editButton is not
// assigned.
void FillPerkRow(UiNode row, PerksEditorHUDUnit* unit, bool withEdit) {
  float x = 16;
  // Captures x by reference, so the order of the calls below is the order on screen.
  auto field = [&](const char* caption, float width) {
    eng::ui::InputField* f = w::Field(row, caption, x, 6, width);
    x += width + 14;
    return f;
  };
  unit->_positiveNameInputField = field("Produced name", 300);
  unit->_negativeNameInputField = field("Needed name", 300);
  unit->_positiveDurationInputField = field("Produced duration", 190);
  unit->_negativeDurationInputField = field("Needed duration", 190);
  unit->_costInputField = field("Cost", 150);
  unit->_disabledToggle = w::Toggle(row, "Disabled", x, 30);
  x += 190;
  if (withEdit) {
    unit->_editButton = w::Button(row, "Edit", x, 30, 130, 44);
    x += 144;
  }
  unit->_addButton = w::Button(row, "Add pair", x, 30, 150, 44, Color(0.25f, 0.62f, 0.35f, 1));
}

// The row brings its own size because the list's layout group does not control the size of its
// children. The color is captured by value, so the builder does not depend on this call's
// argument.
eng::Template PerkRow(const char* name, Color color) {
  return eng::ui::UiTemplate(name, [color](UiNode root) {
    root.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size({kWidth - 40, kPerkRowHeight});
    root.AddImage("", color);
    FillPerkRow(root, root.Add<PerksEditorHUDUnit>(), true);
  });
}

void BuildPerksEditor(UiNode root) {
  root.Stretch();
  auto* screen = root.Add<PerksEditorHUD>();
  UiNode bar = w::TitleBar(root, "Perks");
  screen->_editAllEnablePerksButton = w::Button(bar, "Edit all", kWidth - 200, 16, 180, 48);
  w::Label(root, "New pair", 20, kBarHeight + 8, 400, 30, 24, Color(0.7f, 0.85f, 0.75f, 1));
  UiNode add = w::Place(root, "NewPair", 20, kBarHeight + 40, kWidth - 40, kPerkRowHeight);
  add.AddImage("", kAddRow);
  auto* addUnit = add.Add<PerksEditorHUDUnit>();
  FillPerkRow(add, addUnit, false);
  // The toggle is built and then hidden, not left out, so the unit's pointer is still set and the
  // button after it keeps its place.
  addUnit->_disabledToggle->gameObject()->SetActive(false);
  screen->_addUnit = addUnit;
  // 80 + 40 + 84 + 16 = 220, just below the creation row.
  const float listTop = kBarHeight + 40 + kPerkRowHeight + 16;
  screen->_enabledParent = w::RowList(root, "Enabled pairs", listTop, 560);
  // The enabled list covers 220 to 780. This one starts at 790 and is 280 high, ending at 1070, so
  // a taller creation row shrinks this list and not the enabled one.
  screen->_disabledParent = w::RowList(root, "Disabled pairs", listTop + 570, 1080 - listTop - 580);
  // The two row templates differ only in name and background color.
  screen->_defaultEnabledPerkUnit = PerkRow("Admin/EnabledPerkRow", kEnabledRow);
  screen->_defaultDisabledPerkUnit = PerkRow("Admin/DisabledPerkRow", kDisabledRow);
}

// Building-type editor ------------------------------------------------------------------------------

constexpr float kBuildRowHeight = 290;
constexpr size_t kLimitFields = 4;

// The two 104 wide fields start at 8 and 124, which leaves a margin of 8 at both sides of the 236
// wide cell. Caption and box take 68 below the top of 26, ending at 94 of 96.
eng::Template PerkCell() {
  return eng::ui::UiTemplate("Admin/BuildPerkCell", [](UiNode root) {
    root.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size({236, 96});
    root.AddImage("", Color(0.1f, 0.1f, 0.13f, 1));
    auto* cell = root.Add<BuildsEditorPerkUnitHUD>();
    cell->_labelTextArea = w::Label(root, "", 8, 2, 220, 26, 20);
    cell->_countInputField = w::Field(root, "made", 8, 26, 104);
    cell->_needInputField = w::Field(root, "needs", 124, 26, 104);
  });
}

// Fills three bands from top to bottom: the main fields, then limits, property pager and buttons,
// then the strip of perk cells. The first two share the cursor x, so a changed width moves what
// follows it in the same band. The first band ends at 1750 of the 1880 wide row.
void FillBuildRow(UiNode row, BuildsEditorHUDUnit* unit, bool forNewType) {
  float x = 14;
  auto field = [&](const char* caption, float width, float y = 4) {
    eng::ui::InputField* f = w::Field(row, caption, x, y, width);
    x += width + 12;
    return f;
  };
  unit->_nameInputField = field("Name", 250);
  unit->_descriptionInputField = field("Description", 370);
  unit->_buildCategoryInputField = field("Build category", 180);
  unit->_dwellerCategoryInputField = field("Dweller category", 180);
  unit->_priceInputField = field("Price", 130);
  unit->_dwellersRentInputField = field("Dwellers rent", 150);
  unit->_landRentInputField = field("Land rent", 120);
  unit->_buildingTimeInputField = field("Building time", 150);
  unit->_minimalLevelInputField = field("Min level", 110);

  // Back to the left edge for the second band. Its captioned fields start at 80, which puts their
  // boxes at 104 below the caption; controls without a caption are therefore placed at 104
  // directly, to line up with the boxes.
  x = 14;
  // The limit fields are appended in order, so index 0 is "Limit 1". The temporary caption string
  // lives until the whole expression ends, which is long enough for the call.
  for (size_t i = 0; i < kLimitFields; ++i) unit->_dwellersLimits.emplace_back(field(("Limit " + std::to_string(i + 1)).c_str(), 80, 80));
  unit->_disabledToggle = w::Toggle(row, "Disabled", x, 104);
  x += 170;
  // A reference, so the assignments below land in the unit's own member.
  BuildsEditorProperties& pager = unit->_properties;
  pager._propertieslabel = w::Label(row, "Properties", x, 104, 170, 44, 22);
  x += 176;
  pager._prevButton = w::Button(row, "<", x, 104, 44, 44, Color(0.35f, 0.35f, 0.42f, 1));
  x += 52;
  pager._propertyName = field("Property", 200, 80);
  pager._propertyCount = field("Value", 110, 80);
  pager._nextButton = w::Button(row, ">", x, 104, 44, 44, Color(0.35f, 0.35f, 0.42f, 1));
  x += 52;
  pager._removeButton = w::Button(row, "Remove", x, 104, 110, 44, Color(0.6f, 0.3f, 0.3f, 1));
  x += 118;
  pager._addButton = w::Button(row, "New", x, 104, 80, 44, Color(0.35f, 0.35f, 0.42f, 1));
  x += 120;
  // With an Edit button at 1404, "Add type" starts at 1556; in the creation row it moves up to
  // 1404.
  if (!forNewType) {
    unit->_editButton = w::Button(row, "Edit", x, 104, 140, 44);
    x += 152;
  }
  unit->_addButton = w::Button(row, "Add type", x, 104, 160, 44, Color(0.25f, 0.62f, 0.35f, 1));

  w::Label(row, "Perks", 14, 154, 300, 24, 20, Color(0.6f, 0.62f, 0.7f, 1));
  // The strip is 1852 wide and ends at 282, which leaves 8 of the row's 290.
  UiNode strip = w::Place(row, "Perks", 14, 180, kWidth - 40 - 28, 102);
  strip.AddImage("", Color(0, 0, 0, 0.2f));
  auto* scroll = strip.Add<eng::ui::ScrollRect>();
  scroll->SetVertical(false);
  // Anchored to the strip's left edge over its full height with the pivot on the left, so the
  // content grows to the right as cells are added.
  UiNode cells = strip.Child("Cells").Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size({0, 0});
  auto* layout = cells.Add<eng::ui::HorizontalLayoutGroup>();
  layout->SetSpacing(8);
  // Cells keep the size set in their template.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  // The content's width follows its cells, which is what gives the scroll view something to
  // scroll. Seven cells need 7 * 236 + 6 * 8 = 1700 and fit in the strip; an eighth makes it 1944
  // and needs scrolling.
  cells.Add<eng::ui::ContentSizeFitter>()->SetHorizontalFit(eng::ui::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(cells.rect());
  scroll->SetViewport(strip.rect());
  unit->_perksParent = cells.object()->transform();
  unit->_defaultPerkUnitGO = PerkCell();
}

eng::Template BuildRow(const char* name, Color color) {
  return eng::ui::UiTemplate(name, [color](UiNode root) {
    root.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size({kWidth - 40, kBuildRowHeight});
    root.AddImage("", color);
    FillBuildRow(root, root.Add<BuildsEditorHUDUnit>(), false);
  });
}

void BuildBuildsEditor(UiNode root) {
  root.Stretch();
  auto* screen = root.Add<BuildsEditorHUD>();
  UiNode bar = w::TitleBar(root, "Building types");
  // The bar's buttons are placed by their distance from the right edge: this one covers 1620 to
  // 1900, and the others follow to its left.
  screen->_UpdateAllEnabledBuilds = w::Button(bar, "Update all enabled", kWidth - 300, 16, 280, 48);
  // Receives the button's text component, so the screen can reach the caption. The button's object
  // is named after the label given here, and changing the text later does not rename it.
  eng::ui::Text* label = nullptr;
  screen->_changeDisplayType = w::Button(bar, "Display by one", kWidth - 620, 16, 300, 48,
                                         Color(0.35f, 0.35f, 0.42f, 1), &label);
  screen->_buttonText = label;
  screen->_prevButton = w::Button(bar, "Previous", kWidth - 900, 16, 130, 48, Color(0.35f, 0.35f, 0.42f, 1));
  screen->_nextButton = w::Button(bar, "Next", kWidth - 760, 16, 130, 48, Color(0.35f, 0.35f, 0.42f, 1));
  UiNode indicator = w::Place(bar, "Updating", 600, 10, 300, 60);
  eng::ui::Text* updating = indicator.AddText("Updating...", 28);
  updating->SetAlignment(TextAnchor::MiddleLeft);
  updating->SetColor(Color(0.95f, 0.75f, 0.3f, 1));
  // The whole object is handed over, not just its text; it is left active here.
  screen->_updateIndicator = indicator.object();

  w::Label(root, "New type", 20, kBarHeight + 4, 400, 30, 24, Color(0.7f, 0.85f, 0.75f, 1));
  UiNode add = w::Place(root, "NewType", 20, kBarHeight + 34, kWidth - 40, kBuildRowHeight);
  add.AddImage("", kAddRow);
  auto* addUnit = add.Add<BuildsEditorHUDUnit>();
  FillBuildRow(add, addUnit, true);
  addUnit->_disabledToggle->gameObject()->SetActive(false);
  screen->_addUnit = addUnit;
  // 80 + 34 + 290 + 8 = 412, below the creation row.
  const float listTop = kBarHeight + 34 + kBuildRowHeight + 8;
  screen->_enabledParent = w::RowList(root, "Enabled types", listTop, 1080 - listTop - 200);
  // The enabled list ends at 880 and this one covers 884 to 1074. Its view is 158 high once the
  // caption is taken off, less than one row of 290, so even a single row has to be scrolled.
  screen->_disabledParent = w::RowList(root, "Disabled types", 1080 - 196, 190);
  screen->_defaultEnabledBuildUnit = BuildRow("Admin/EnabledBuildRow", kEnabledRow);
  screen->_defaultDisabledBuildUnit = BuildRow("Admin/DisabledBuildRow", kDisabledRow);
}
}  // namespace

eng::Template PerksEditorTemplate() { return eng::ui::UiTemplate("Admin/PerksEditor", BuildPerksEditor); }
eng::Template BuildsEditorTemplate() { return eng::ui::UiTemplate("Admin/BuildsEditor", BuildBuildsEditor); }
