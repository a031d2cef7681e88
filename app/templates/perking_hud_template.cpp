// The own-building screen "UI/PerkingHUD": a sheet pulled up from the bottom with the building's header and
// its next / previous buttons, dwellers and level, money per day, the produced and needed perk rows, the
// capacity per level and the construction, demolition or built controls, at the 1080 x 1920 reference size.
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "core/ui/swipe_hider.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/vertical_layout_group.h"
#include "hud/dwellers_per_level_unit.h"
#include "hud/main_perking_hud.h"
#include "hud/perking_hud_perk_unit.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

using namespace sheet_layout;

// Takes finished text rather than a localization key, because several buttons show plain signs
// such as "<" or "x"; callers localize the rest themselves. x and top are relative to the parent,
// so a button moves along with its section.
eng::ui::Button* Flat(UiNode parent, const char* name, float x, float top, eng::Vector2 size, Color color,
                      const std::string& text, float fontSize = 40) {
  UiNode node = At(parent, name, x, top, size);
  node.AddImage("", color);
  eng::ui::Button* button = node.AddButton();
  node.Child("Label").Stretch().AddText(text, fontSize)->SetAlignment(TextAnchor::MiddleCenter);
  return button;
}

// The slider stretches the coloured child over the dark track. It is not interactable, so it
// displays a value and cannot be dragged.
eng::ui::Slider* Bar(UiNode parent, const char* name, float x, float top, float width, Color fillColor) {
  UiNode track = At(parent, name, x, top, {width, 34});
  track.AddImage("", Color(0.08f, 0.08f, 0.1f, 1));
  UiNode fill = track.Child("Fill").Stretch();
  fill.AddImage("", fillColor);
  auto* slider = track.Add<eng::ui::Slider>();
  slider->SetFillRect(fill.rect());
  slider->SetInteractable(false);
  return slider;
}

// A small round mark at the right end of a perk row.
eng::ui::Image* Mark(UiNode row, const char* name, float x, Color color, const char* text) {
  // x is the offset of the mark's right edge from that of the row. The produced row uses -16, -88
  // and -160, a step of 72: 64 of disc and 8 of gap.
  UiNode node = row.Child(name).Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Position({x, 0}).Size({64, 64});
  eng::ui::Image* image = node.AddImage("UI/HUD/Disc", color);
  node.Child("Label").Stretch().AddText(text, 34)->SetAlignment(TextAnchor::MiddleCenter);
  return image;
}

// One builder for both row kinds, so their shared layout stays identical. `positive` is captured
// by value, which keeps the lambda valid even if it runs after this function has returned.
eng::Template PerkRow(bool positive) {
  return eng::ui::UiTemplate(positive ? "GoodPerkUnit" : "BadPerkUnit", [positive](UiNode root) {
    root.Size({900, 100});
    root.AddImage("", kRow);
    auto* row = root.Add<PerkingHUDPerkUnit>();
    // The button sits on the row itself, so a tap anywhere on the row counts.
    row->_perkButton = root.AddButton();
    row->_perkImage = root.Child("Perk").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Position({12, 0}).Size({80, 80}).AddImage();
    row->_perkLabelTextArea = Label(root, "Name", 110, 8, 420, "", 40);
    UiNode bar = At(root, "Progress", 110, 66, {420, 18});
    bar.AddImage("", Color(0.08f, 0.08f, 0.1f, 1));
    eng::ui::Image* fill = bar.Child("Fill").Stretch().AddImage("", positive ? Color(0.36f, 0.8f, 0.42f, 1) : Color(0.9f, 0.55f, 0.15f, 1));
    // Progress is shown by the fill amount, so the image stays stretched over the 420 wide track.
    fill->SetType(eng::ui::Image::Type::Filled);
    row->_fillImage = fill;
    // The count and the slow, full and demanded marks exist in produced rows alone. In a needed
    // row those fields are never set here, so code serving both kinds must not assume that they
    // exist.
    if (positive) {
      row->_perkCountTextArea = Label(root, "Count", 540, 18, 150, "", 40, TextAnchor::MiddleRight);
      row->_cta = Mark(root, "Linked", -16, Color(0.3f, 0.7f, 0.4f, 1), "+");
      row->_ctaForSlow = Mark(root, "Slow", -88, Color(0.9f, 0.55f, 0.15f, 1), "!");
      row->_ctaFull = Mark(root, "Full", -160, Color(0.85f, 0.22f, 0.2f, 1), "F");
      // Lies exactly where the "Linked" mark is, so the two are alternatives and should not be
      // active together. It is built by hand because this field takes an object, while Mark
      // returns an image.
      UiNode demanded = root.Child("Demanded").Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Position({-16, 0}).Size({64, 64});
      demanded.AddImage("UI/HUD/Disc", Color(0.22f, 0.45f, 0.78f, 1));
      demanded.Child("Label").Stretch().AddText("$", 34)->SetAlignment(TextAnchor::MiddleCenter);
      row->_ctaDemanded = demanded.object();
    } else {
      // The same field as in the produced row but with the opposite sense: there it is the green
      // sign of a link, here the red sign that a supplier is lacking.
      row->_cta = Mark(root, "NoSupplier", -16, Color(0.85f, 0.22f, 0.2f, 1), "!");
    }
  });
}

// Small cell for one level: the level in the upper part (6 to 50) and the dwellers count below it
// (50 to 104), within a height of 110.
eng::Template LevelRow() {
  return eng::ui::UiTemplate("DwellersPerLevel", [](UiNode root) {
    root.Size({170, 110});
    root.AddImage("", kRow);
    auto* unit = root.Add<DwellersPerLevelUnit>();
    unit->_level = Label(root, "Level", 0, 6, 170, "", 34, TextAnchor::MiddleCenter, kMuted, 44);
    unit->_dwellersCount = Label(root, "Count", 0, 50, 170, "", 44, TextAnchor::MiddleCenter, Color::white(), 54);
  });
}

void BuildPerkingHud(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* window = root.Add<MainPerkingHUD>();
  window->SetScreenOverlap(true);
  // A reference, not a copy: what is assigned through `hud` below lands in the window itself.
  MainPerkingHUD::MainHUD& hud = window->_mainHUD;
  // A tap above the sheet goes back to the city, as the close button does.
  UiNode outside = root.Child("Outside").Stretch();
  outside.AddImage("", Color(0, 0, 0, 0.25f));
  // The window holds the dimmed background as its hide button, while the "x" in the header goes to
  // the hider; the listener near the end joins the two paths.
  window->_hideButton = outside.AddButton();

  // Anchored to the bottom at full width; at 1920 high it leaves 280 units of background above it
  // to tap. The sections inside are placed by fixed distances from the sheet's top, so a taller
  // section means shifting those below it.
  UiNode sheet = root.Child("Sheet").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 1640});
  sheet.AddImage("", kSheet);
  window->_buildInfoPlane = sheet.rect();
  UiNode handle = sheet.Child("Handle").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -14}).Size({160, 14});
  window->_swipeHandlerImg = handle.AddImage("", Color(0.5f, 0.5f, 0.55f, 1));

  // Header: previous, name, next and the close button; the lease mark and the raid button below.
  UiNode header = At(sheet, "Header", 40, 40, {1000, 120});
  window->_infoArea = header.rect();
  hud._prevBuildButton = Flat(header, "Prev", 0, 10, {110, 100}, Color(0.27f, 0.26f, 0.32f, 1), "<", 60);
  hud._nextBuildButton = Flat(header, "Next", 760, 10, {110, 100}, Color(0.27f, 0.26f, 0.32f, 1), ">", 60);
  // Kept in a local variable because it belongs to the hider, which is created after the sheet's
  // content. In the 1000 wide header the name takes 120 to 750 between the two arrows, and this
  // button starts at 900.
  eng::ui::Button* close = Flat(header, "Close", 900, 10, {100, 100}, Color(0.36f, 0.37f, 0.44f, 1), "x", 56);
  hud._buildNameTextArea = Label(header, "Name", 120, 10, 630, "", 62, TextAnchor::MiddleCenter, kGold, 100);
  UiNode lease = At(sheet, "Lease", 40, 170, {300, 56});
  lease.AddImage("", Color(0.55f, 0.32f, 0.72f, 1));
  lease.Child("Label").Stretch().AddText(Localization::Get("PerkingHUD_Lease"), 32)->SetAlignment(TextAnchor::MiddleCenter);
  // The mark's root object, so background and caption appear together. The raid button shares its
  // line at the right end, 740 to 1040, well clear of the mark, which ends at 340.
  hud._isLeaseBuilding = lease.object();
  hud._raidButton = Flat(sheet, "Raid", 740, 170, {300, 56}, Color(0.75f, 0.25f, 0.22f, 1), Localization::Get("PerkingHUD_Raid"), 32);

  // Dwellers and level.
  UiNode dwellers = At(sheet, "Dwellers", 40, 240, {1000, 190});
  dwellers.AddImage("", kRow);
  window->_dwellersArea = dwellers.rect();
  Label(dwellers, "Title", 24, 10, 400, Localization::Get("PerkingHUD_Dwellers"), 36, TextAnchor::MiddleLeft, kMuted);
  // Held at its right edge: the dwellers-change flash grows the number leftwards, clear of "/capacity".
  UiNode current = dwellers.Child("Current").Anchors({0, 1}, {0, 1}).Pivot({1, 0.5f}).Position({174, -105}).Size({150, 70});
  hud._currentDwellers = current.AddText("", 60);
  hud._currentDwellers->SetAlignment(TextAnchor::MiddleRight);
  // Starts 4 units right of the edge at 174 where the current number ends, so the two read as one
  // figure. Both are 70 high and start 70 from the top: the current number's centre is at 105.
  hud._maxDwellers = Label(dwellers, "Max", 178, 70, 260, "", 48, TextAnchor::MiddleLeft, Color::white(), 70);
  hud._experinceProgressbar = Bar(dwellers, "Fill", 24, 145, 560, Color(0.36f, 0.8f, 0.42f, 1));
  // Has the same rectangle as the bar above and is added after it, so the good and bad states
  // share one place in the layout.
  hud._experinceProgressbarBad = Bar(dwellers, "FillBad", 24, 145, 560, Color(0.85f, 0.22f, 0.2f, 1));
  Label(dwellers, "FeeLabel", 470, 70, 200, Localization::Get("PerkingHUD_FeePerDweller"), 32, TextAnchor::MiddleRight, kMuted, 70);
  hud._feePerDweller = Label(dwellers, "Fee", 680, 70, 120, "", 44, TextAnchor::MiddleLeft, Color::white(), 70);
  UiNode level = At(dwellers, "Level", 830, 20, {150, 150});
  window->_lvlArea = level.rect();
  // Grey is the starting colour; the image is stored so that the window can reach it.
  hud._levelUpImage = level.AddImage("UI/HUD/Disc", Color(0.45f, 0.45f, 0.5f, 1));
  hud._nextLevelValue = level.Child("Value").Stretch().AddText("", 64);
  hud._nextLevelValue->SetAlignment(TextAnchor::MiddleCenter);
  hud._nextLevelValue->SetColor(Color(0.12f, 0.1f, 0.08f, 1));

  // Money per game day.
  UiNode income = At(sheet, "Income", 40, 450, {1000, 170});
  income.AddImage("", kRow);
  window->_incomeArea = income.rect();
  Label(income, "RentLabel", 24, 10, 300, Localization::Get("PerkingHUD_Rent"), 32, TextAnchor::MiddleLeft, kMuted, 50);
  // Right-aligned up to 194, while the total next to it is left-aligned from 200, so the pair
  // stays together however many digits either number has.
  hud._dwellersFeeCurrent = Label(income, "RentCurrent", 24, 55, 170, "", 42, TextAnchor::MiddleRight);
  hud._dwellersFeeTotal = Label(income, "RentTotal", 200, 55, 170, "", 34, TextAnchor::MiddleLeft, kMuted);
  Label(income, "LandLabel", 400, 10, 240, Localization::Get("PerkingHUD_LandRent"), 32, TextAnchor::MiddleLeft, kMuted, 50);
  hud._landRent = Label(income, "Land", 400, 55, 240, "", 42);
  Label(income, "GoodsLabel", 680, 10, 300, Localization::Get("PerkingHUD_Alliances"), 32, TextAnchor::MiddleLeft, kMuted, 50);
  hud._goodsAndProblem = Label(income, "Goods", 680, 55, 300, "", 42);
  Label(income, "TotalLabel", 24, 112, 400, Localization::Get("PerkingHUD_TotalPerDay"), 36, TextAnchor::MiddleLeft, kMuted, 50);
  hud._totalPerDay = Label(income, "Total", 430, 112, 540, "", 46, TextAnchor::MiddleRight, kGold, 50);

  // Perk rows.
  auto list = [&](const char* name, float top, const std::string& title) {
    Label(sheet, (std::string(name) + "Title").c_str(), 60, top, 600, title, 34, TextAnchor::MiddleLeft, kMuted, 50);
    UiNode rows = At(sheet, name, 90, top + 54, {900, 330});
    auto* layout = rows.Add<eng::ui::VerticalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    return rows;
  };
  UiNode good = list("Produced", 640, Localization::Get("PerkingHUD_Produced"));
  window->_goodPerksArea = good.rect();
  hud._goodPerksParent = good.object()->transform();
  // Handed over as a template; the column is left empty here, unlike the level cells below, which
  // are created at once.
  hud._defaultGoodPerkUnitGO = PerkRow(true);
  UiNode bad = list("Needed", 880, Localization::Get("PerkingHUD_Needed"));
  window->_badPerksArea = bad.rect();
  hud._badPerksParent = bad.object()->transform();
  hud._defaultBadPerkUnitGO = PerkRow(false);

  // Capacity per level.
  Label(sheet, "LevelsTitle", 60, 1120, 600, Localization::Get("PerkingHUD_PerLevel"), 34, TextAnchor::MiddleLeft, kMuted, 50);
  UiNode levels = At(sheet, "Levels", 60, 1175, {960, 110});
  window->_leaversArea = levels.rect();
  // Built once before the loop, so the five cells are copies of a single template.
  const eng::Template levelRow = LevelRow();
  for (int i = 0; i < 5; ++i) {
    eng::GameObject* rowObject = eng::Instantiate(levelRow, levels.object()->transform());
    auto* rect = rowObject->GetComponent<eng::ui::RectTransform>();
    // The anchored position runs from the anchors to the pivot, so all three are set to the top
    // left corner to make the x below a plain distance from the strip's left edge. There is no
    // layout group on this strip, so nothing else would place the cells.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    // A step of 190 is a 170 wide cell plus a gap of 20. The fifth cell starts at 4 * 190 = 760
    // and ends at 930, inside the 960 wide strip; a sixth would end at 1120 and run past it.
    rect->SetAnchoredPosition({static_cast<float>(i) * 190.0f, 0});
    // Stored from left to right, so the index in the list is also the cell's place in the strip.
    hud.dwellersPerLevelUnits.emplace_back(rowObject->GetComponent<DwellersPerLevelUnit>());
  }

  // The bottom: construction (timer, cancel, boost), demolition, or the built building's demolish button.
  UiNode building = At(sheet, "Building", 40, 1320, {1000, 260});
  // The roots for construction, demolition and the built state fill the same rectangle, 40, 1320
  // and 1000 x 260, so one at most should be active. Each holds its own controls, and switching
  // the root switches them together.
  hud._buildingRootGO = building.object();
  hud._buildingTimer = Label(building, "Timer", 0, 0, 1000, "", 60, TextAnchor::MiddleCenter, kGold, 90);
  // The pair is centred in the 1000 wide block: 60 to 480 and 520 to 940, with 40 between them.
  hud._cancelConstructionButton = Flat(building, "Cancel", 60, 120, {420, 120}, Color(0.75f, 0.25f, 0.22f, 1), Localization::Get("PerkingHUD_Cancel"));
  hud._adsForFastBuildingButton = Flat(building, "Boost", 520, 120, {420, 120}, Color(0.24f, 0.7f, 0.35f, 1), Localization::Get("PerkingHUD_Boost"));
  UiNode removing = At(sheet, "Removing", 40, 1320, {1000, 260});
  hud._removingRootGO = removing.object();
  Label(removing, "Text", 0, 60, 1000, Localization::Get("PerkingHUD_Removing"), 48, TextAnchor::MiddleCenter, kMuted, 120);
  UiNode built = At(sheet, "Builded", 40, 1320, {1000, 260});
  hud._buildedRootGO = built.object();
  // Centred on its own, from 290 to 710, which leaves room on the left for the "?" button at 0 to
  // 120.
  hud._removeButton = Flat(built, "Remove", 290, 120, {420, 120}, Color(0.45f, 0.2f, 0.2f, 1), Localization::Get("PerkingHUD_Remove"));
  hud._toolTipShow = Flat(built, "TipShow", 0, 120, {120, 120}, Color(0.27f, 0.26f, 0.32f, 1), "?", 60);
  // Belongs to the sheet, not to the built block, because it opens above that block: it ends at
  // 1300, 20 before the controls, and lies over the level cells while it is shown.
  UiNode tip = At(sheet, "Tooltip", 40, 1060, {1000, 240});
  tip.AddImage("", Color(0.05f, 0.05f, 0.07f, 0.97f));
  Label(tip, "Text", 30, 20, 820, Localization::Get("PerkingHUD_Tooltip"), 34, TextAnchor::UpperLeft, Color::white(), 200);
  // Placed inside the tooltip, so it disappears together with the content it hides.
  hud._toolTipHide = Flat(tip, "TipHide", 880, 20, {100, 100}, Color(0.27f, 0.26f, 0.32f, 1), "x", 50);
  hud._toolTipContent = tip.object();
  // Starts closed; it is switched off after its text and button are in place and their references
  // are stored.
  tip.object()->SetActive(false);

  // A pull of the sheet downwards, the close button or a tap outside closes the screen.
  UiNode showPoint = root.Child("ShowPoint").Anchors({0.5f, 0}, {0.5f, 0}).Size({0, 0});
  UiNode pressPoint = root.Child("PressPoint").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, -300}).Size({0, 0});
  auto* hider = sheet.Add<SwipeHider>();
  hider->SetHideButton(close);
  // The listener holds a handle and tests it on every tap, so a tap that comes after the hider is
  // gone does nothing instead of using a dangling pointer.
  eng::Handle<SwipeHider> pressed(hider);
  window->_hideButton->onClick.AddListener([pressed] {
    // The hider is given one button, the "x", so the tap outside raises its pressed event by hand
    // and both ways of closing follow the same route.
    if (pressed) pressed->OnPressed.Raise();
  });
  // The sheet's own transform, so the dimmed background stays where it is while the sheet slides.
  hider->SetRoot(sheet.object()->transform());
  hider->SetShowPoint(showPoint.object()->transform());
  hider->SetPressPoint(pressPoint.object()->transform());
  hud._hider = hider;
}
}  // namespace

eng::Template PerkingHudTemplate() { return eng::ui::UiTemplate("PerkingHUD", BuildPerkingHud); }
