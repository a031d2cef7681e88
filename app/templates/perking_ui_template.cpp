// The need and alliance panel "UI/PerkingUI": a sheet pulled up over the own-building screen with the need and
// its supplier, the quality checks, the region's suppliers, the purchase button behind its level lock and the
// way to the store, plus the supplier box and the tooltip over it, at the 1080 x 1920 reference size.
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "core/ui/swipe_hider.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/vertical_layout_group.h"
#include "hud/perking_hud_source_unit.h"
#include "hud/second_perking_ui.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

using namespace sheet_layout;

// Builds the need and alliance panel as a node tree in code and hands the window component
// pointers to the parts it has to fill, recolour, show or hide. The canvas and the window come
// first, then the sheet, and one builder per section receives both and writes that section's
// window fields. Texts created with an empty string have no content until the window's own code
// supplies it. Sections sit at fixed tops on a sheet 1440 high, so making one taller means moving
// those below it. The pull-to-close helper is wired last because it needs the outside button and
// the finished sheet.
const Color kGreen(0.36f, 0.8f, 0.42f, 1);
const Color kRed(0.9f, 0.3f, 0.25f, 1);
const Color kGrey(0.45f, 0.45f, 0.5f, 1);
const Color kButton(0.27f, 0.26f, 0.32f, 1);
const char* kDisc = "UI/HUD/Disc";

// The image and the button share one node, so the whole coloured rectangle is the button's face.
// The caption is a stretched child and is not returned; a caller that must change the text or the
// image later has to build the node itself, as the ally button does.
eng::ui::Button* Flat(UiNode parent, const char* name, float x, float top, eng::Vector2 size, Color color,
                      const std::string& text, float fontSize = 40) {
  UiNode node = At(parent, name, x, top, size);
  node.AddImage("", color);
  eng::ui::Button* button = node.AddButton();
  node.Child("Label").Stretch().AddText(text, fontSize)->SetAlignment(TextAnchor::MiddleCenter);
  return button;
}

// Square picture with no sprite given here; the pointer goes into a window or row field so that
// the sprite can be set later.
eng::ui::Image* Picture(UiNode parent, const char* name, float x, float top, float size) {
  return At(parent, name, x, top, {size, size}).AddImage();
}

// A state mark: a coloured strip with its label.
eng::GameObject* StateMark(UiNode parent, const char* name, Color color, const std::string& text) {
  // The position is fixed, not a parameter: all three alliance marks occupy the same 330 x 60
  // spot, so they are alternatives and two active at once would cover each other.
  UiNode node = At(parent, name, 640, 20, {330, 60});
  node.AddImage("", color);
  node.Child("Label").Stretch().AddText(text, 32)->SetAlignment(TextAnchor::MiddleCenter);
  return node.object();
}

// One check: a 40-unit disc and its text. The text is 56 high, so the disc is lowered by (56 - 40)
// / 2 = 8 to centre it on the line, and the text starts at x + 52, which leaves a gap of 12. Both
// pointers are returned together so that the window can colour them as a pair.
SecondPerkingUI::PerkQuality Quality(UiNode parent, const char* name, float x, float top, const std::string& text) {
  SecondPerkingUI::PerkQuality quality;
  quality._image = At(parent, name, x, top + 8, {40, 40}).AddImage(kDisc);
  quality._textArea = Label(parent, (std::string(name) + "Text").c_str(), x + 52, top, 250, text, 30, TextAnchor::MiddleLeft,
                            Color::white(), 56);
  return quality;
}

// Template of one supplier row. It sets a size but no position, because the vertical layout group
// of the supplier list places the rows.
eng::Template SourceRow() {
  return eng::ui::UiTemplate("PerkingHUDSourceUnit", [](UiNode root) {
    root.Size({960, 110});
    auto* row = root.Add<PerkingHUDSourceUnit>();
    // White is a neutral start value; the row component receives the image together with two back
    // colours, one for the player's own building and one for the region, and the ally button below
    // follows the same pattern.
    row->_colorChangeBackImage = root.AddImage("", Color::white());
    row->_mineBackColor = Color(0.2f, 0.3f, 0.22f, 1);
    row->_regionBackColor = kRow;
    row->_perkImage = Picture(root, "Perk", 12, 15, 80);
    row->_nameTextArea = Label(root, "Name", 105, 4, 300, "", 38, TextAnchor::MiddleLeft, Color::white(), 54);
    row->_perkCreatingTimeTextArea = Label(root, "Time", 105, 56, 300, "", 32, TextAnchor::MiddleLeft, kMuted, 50);
    row->_perkQualityTextArea = Label(root, "Quality", 410, 25, 70, "", 48, TextAnchor::MiddleCenter, Color::white(), 60);
    row->_priceTextArea = Label(root, "Price", 480, 25, 170, "", 38, TextAnchor::MiddleRight, kGold, 60);
    row->InfoButton = Flat(root, "Info", 670, 15, {80, 80}, kButton, "i", 44);
    // Built by hand and not with Flat, because the row needs the button's image as well as the
    // button in order to recolour it.
    UiNode ally = At(root, "Ally", 765, 15, {180, 80});
    row->_colorChangeButtonImage = ally.AddImage("", Color::white());
    row->_mineButtonColor = Color(0.3f, 0.6f, 0.36f, 1);
    row->_regionButtonColor = Color(0.22f, 0.45f, 0.78f, 1);
    row->_startBuingButton = ally.AddButton();
    ally.Child("Label").Stretch().AddText(Localization::Get("PerkingUI_Ally"), 36)->SetAlignment(TextAnchor::MiddleCenter);
  });
}

// Lays out the need strip from left to right: the bad perk with its period and progress bar, an
// arrow, the good perk, then the alliance state above the delivery time. It ends at 150 + 200 =
// 350, which leaves 20 before the alliance strip at 370.
void BuildNeed(SecondPerkingUI* window, UiNode sheet) {
  UiNode need = At(sheet, "Need", 40, 150, {1000, 200});
  need.AddImage("", kRow);
  Label(need, "Title", 24, 10, 300, Localization::Get("PerkingUI_Need"), 32, TextAnchor::MiddleLeft, kMuted, 50);
  window->_badPerkImage = Picture(need, "BadPerk", 24, 70, 110);
  UiNode bar = At(need, "Progress", 150, 150, {320, 22});
  bar.AddImage("", Color(0.08f, 0.08f, 0.1f, 1));
  eng::ui::Image* fill = bar.Child("Fill").Stretch().AddImage("", Color(0.9f, 0.55f, 0.15f, 1));
  // A filled image is cut by its fill amount, so progress can change while the rect stays
  // stretched over the whole bar.
  fill->SetType(eng::ui::Image::Type::Filled);
  window->_badPerkFillerImage = fill;
  Label(need, "PeriodLabel", 150, 70, 150, Localization::Get("PerkingUI_Period"), 32, TextAnchor::MiddleLeft, kMuted, 60);
  window->_badTimeProductionTextArea = Label(need, "Period", 300, 70, 170, "", 40, TextAnchor::MiddleLeft, Color::white(), 60);
  Label(need, "Arrow", 480, 70, 60, ">", 56, TextAnchor::MiddleCenter, kMuted, 110);
  // The faded placeholder and the good perk's picture share the same position and size. The
  // placeholder is created first so that the real picture lies over it; move or resize the two
  // together.
  eng::ui::Image* place = Picture(need, "PlaceForGood", 540, 70, 110);
  place->SetColor(Color(1, 1, 1, 0.35f));
  window->_placeForGoodPerkImage = place;
  window->_goodPerkImage = Picture(need, "GoodPerk", 540, 70, 110);
  window->_noAllianceGO = StateMark(need, "NoAlliance", Color(0.75f, 0.25f, 0.22f, 1), Localization::Get("PerkingUI_NoAlliance"));
  window->_goodAllianceGO = StateMark(need, "GoodAlliance", Color(0.3f, 0.6f, 0.36f, 1), Localization::Get("PerkingUI_GoodAlliance"));
  window->_badAllianceGO = StateMark(need, "BadAlliance", Color(0.85f, 0.55f, 0.15f, 1), Localization::Get("PerkingUI_BadAlliance"));
  UiNode timer = At(need, "Delivery", 660, 100, {330, 90});
  // The caption and the time are both children of this node, so one switch hides or shows the
  // whole delivery block.
  window->_goodPerkTimerRootGO = timer.object();
  Label(timer, "Label", 0, 0, 330, Localization::Get("PerkingUI_Delivery"), 30, TextAnchor::MiddleLeft, kMuted, 40);
  window->_goodTimeProductionTextArea = Label(timer, "Time", 0, 40, 330, "", 40, TextAnchor::MiddleLeft, Color::white(), 50);
}

// Fills the two strips between the need and the supplier list. The checks are a sibling of the
// figures and not their child, so hiding the alliance info root leaves the checks visible.
void BuildAlliance(SecondPerkingUI* window, UiNode sheet) {
  // The alliance's figures, shown while the need has a supplier.
  UiNode info = At(sheet, "AllianceInfo", 40, 370, {1000, 150});
  info.AddImage("", kRow);
  window->_allianceInfoRootGO = info.object();
  Label(info, "AmountLabel", 24, 10, 220, Localization::Get("PerkingUI_Amount"), 30, TextAnchor::MiddleLeft, kMuted, 50);
  window->_amountValueTextArea = Label(info, "Amount", 24, 65, 220, "", 44, TextAnchor::MiddleLeft, Color::white(), 60);
  Label(info, "PriceLabel", 260, 10, 220, Localization::Get("PerkingUI_Price"), 30, TextAnchor::MiddleLeft, kMuted, 50);
  window->_priceValueTextArea = Label(info, "Price", 260, 65, 220, "", 44, TextAnchor::MiddleLeft, Color::white(), 60);
  // Unlike the amount and price captions, this caption is kept in a window field, so its text or
  // colour can be changed along with the value.
  window->_totalPerDayLabelTextArea = Label(info, "PerDayLabel", 490, 10, 220, Localization::Get("PerkingUI_PerDay"), 30);
  window->_totalPriceValueTextArea = Label(info, "PerDay", 490, 65, 220, "", 44, TextAnchor::MiddleLeft, Color::white(), 60);
  // The window holds a list of break buttons, and this panel contributes one entry to it.
  window->_breakAllianceButtons.emplace_back(
      Flat(info, "Break", 740, 10, {240, 60}, Color(0.75f, 0.25f, 0.22f, 1), Localization::Get("PerkingUI_Break"), 32));
  window->_partnerInfoButton = Flat(info, "Partner", 740, 80, {240, 60}, kButton, Localization::Get("PerkingUI_Partner"), 32);
  window->_defaultTotalPerDayColor = kRed;
  window->_mineTotalPerDayColor = kGreen;

  // The quality checks.
  UiNode checks = At(sheet, "Checks", 40, 540, {1000, 150});
  checks.AddImage("", kRow);
  // The checks form a grid with columns 320 apart and rows 68 apart. A check is 52 + 250 = 302
  // wide, so the last column ends at 664 + 302 = 966 inside the 1000 strip; a longer caption has
  // to fit in 250.
  window->_allianceQuality = Quality(checks, "Alliance", 24, 12, Localization::Get("PerkingUI_Alliance"));
  window->_mainQuality = Quality(checks, "Main", 344, 12, Localization::Get("PerkingUI_Main"));
  window->_productionTimeQuality = Quality(checks, "ProductionTime", 664, 12, Localization::Get("PerkingUI_ProductionTime"));
  window->_dwellersAmmountQuality = Quality(checks, "Dwellers", 24, 80, Localization::Get("PerkingUI_Dwellers"));
  window->_productsAmmountQuality = Quality(checks, "Products", 344, 80, Localization::Get("PerkingUI_Products"));
  // Both states use the same disc, so a passed and a failed check differ by colour alone. The
  // good, bad and default colours must therefore stay clearly distinct.
  window->_checkSprite = kDisc;
  window->_uncheckSprite = kDisc;
  window->_goodImageColor = kGreen;
  window->_badImageColor = kRed;
  window->_defaultImageColor = kGrey;
  window->_goodTextColor = Color::white();
  window->_badTextColor = Color(1, 0.6f, 0.55f, 1);
  window->_defaultTextColor = kMuted;
}

// Prepares the list without making any rows: the window gets the parent transform and the row
// template, and the rows are added under that parent later.
void BuildSuppliers(SecondPerkingUI* window, UiNode sheet) {
  Label(sheet, "SuppliersTitle", 60, 710, 700, Localization::Get("PerkingUI_Suppliers"), 34, TextAnchor::MiddleLeft, kMuted, 50);
  UiNode rows = At(sheet, "Suppliers", 60, 765, {960, 480});
  auto* layout = rows.Add<eng::ui::VerticalLayoutGroup>();
  // At the template's height of 110, four rows take 4 * 110 + 3 * 10 = 470 of the 480 available.
  // The bottom buttons start only 25 below the list, so a larger spacing or row height costs a
  // row.
  layout->SetSpacing(10);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  window->_perksParent = rows.object()->transform();
  window->_defaultPerkGO = SourceRow();
  UiNode empty = At(sheet, "NoSuppliers", 60, 800, {960, 100});
  Label(empty, "Text", 0, 0, 960, Localization::Get("PerkingUI_NoSuppliers"), 36, TextAnchor::MiddleCenter, kMuted, 100);
  window->_emptyPerksMessageGO = empty.object();
  // The message lies within the list's own area, so it starts hidden and must be off whenever rows
  // are present.
  empty.object()->SetActive(false);
}

// Builds the two bottom buttons, each 480 wide with 40 between them and 40 at either side: 40 +
// 480 + 40 + 480 + 40 = 1080. The purchase slot holds an open and a locked face of equal size,
// registered with the permission entry as protected object and dimmer.
void BuildBottom(SecondPerkingUI* window, UiNode sheet) {
  UiNode buy = At(sheet, "BuyProducts", 40, 1270, {480, 130});
  window->_buyProducts.name = "BuyProducts";
  window->_buyProducts._permission = PermissionType::BuyProducts;
  UiNode open = buy.Child("Open").Stretch();
  open.AddImage("", Color(0.24f, 0.7f, 0.35f, 1));
  window->_buyProductsButton = open.AddButton();
  open.Child("Label").Stretch().AddText(Localization::Get("PerkingUI_BuyProducts"), 42)->SetAlignment(TextAnchor::MiddleCenter);
  window->_buyProducts._protectedObjects.emplace_back(open.object());
  UiNode locked = buy.Child("Locked").Stretch();
  locked.AddImage("", Color(0.2f, 0.2f, 0.24f, 1));
  Label(locked, "Text", 0, 10, 480, Localization::Get("PerkingUI_BuyUnlock"), 32, TextAnchor::MiddleCenter, kMuted, 50);
  // The level text belongs to the locked face, so it disappears together with that face.
  window->_buyProductsLevel = Label(locked, "Level", 0, 60, 480, "", 48, TextAnchor::MiddleCenter, Color::white(), 60);
  window->_buyProducts._dimmers.emplace_back(locked.object());

  UiNode store = At(sheet, "GoToStore", 560, 1270, {480, 130});
  // The whole node is kept beside its button, so the window can remove the store button from view
  // and not merely disable it.
  window->_goToStorePlane = store.object();
  store.AddImage("", Color(0.22f, 0.45f, 0.78f, 1));
  window->_goToStoreButton = store.AddButton();
  store.Child("Label").Stretch().AddText(Localization::Get("PerkingUI_GoToStore"), 42)->SetAlignment(TextAnchor::MiddleCenter);
}

// Builds the supplier box over the middle of the sheet. It is a child of the sheet, so it moves
// along when the sheet is pulled.
void BuildPerkInfo(SecondPerkingUI* window, UiNode sheet) {
  SecondPerkingUI::PerkInfo& info = window->_perkInfo;
  UiNode box = At(sheet, "PerkInfo", 90, 560, {900, 520});
  box.AddImage("", Color(0.5f, 0.5f, 0.55f, 1));
  // On a stretched node the size is added to the parent's, so -6 gives 894 x 514 and leaves 3
  // units of the lighter parent visible on each side as a border.
  box.Child("Inner").Stretch().Size({-6, -6}).AddImage("", Color(0.07f, 0.07f, 0.09f, 1));
  info._root = box.object();
  info._perkImage = Picture(box, "Perk", 30, 30, 110);
  info._perkNameTextArea = Label(box, "PerkName", 160, 30, 560, "", 44, TextAnchor::MiddleLeft, kGold, 56);
  info._buildNameTextArea = Label(box, "BuildName", 160, 86, 560, "", 36, TextAnchor::MiddleLeft, Color::white(), 50);
  info._hideButton = Flat(box, "Close", 790, 20, {90, 90}, kButton, "x", 44);
  // Adds a caption and a value on one line and returns the value, since the caption is fixed. The
  // value ends at 420 + 450 = 870 inside the 900 box.
  auto row = [&](const char* name, float top, const std::string& label) {
    Label(box, (std::string(name) + "Label").c_str(), 30, top, 380, label, 32, TextAnchor::MiddleLeft, kMuted, 56);
    return Label(box, name, 420, top, 450, "", 38, TextAnchor::MiddleLeft, Color::white(), 56);
  };
  // Lines are 60 apart and 56 high. The sixth ends at 460 + 56 = 516 of 520, so a further line
  // needs a taller box.
  info._ownerNameTextArea = row("Owner", 160, Localization::Get("PerkingUI_Owner"));
  info._ownerPlaceTextArea = row("OwnerLevel", 220, Localization::Get("PerkingUI_Level"));
  info._ownerRatingTextArea = row("Rating", 280, Localization::Get("PerkingUI_Rating"));
  info._dwellersValueTextArea = row("Dwellers", 340, Localization::Get("PerkingHUD_Dwellers"));
  info._perksCountTextArea = row("Stock", 400, Localization::Get("CustomPerkPrice_Stock"));
  info._perksProductionTimeTextArea = row("Cycle", 460, Localization::Get("PerkingUI_Period"));
  box.object()->SetActive(false);
}

// Assembles the panel. Creation order is also stacking order: the outside area lies under the
// sheet, and the supplier box and the tooltip follow the sections they cover.
void BuildPerkingUi(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kSecondLayer);
  auto* window = root.Add<SecondPerkingUI>();
  window->SetScreenOverlap(true);
  // Fills the screen behind the sheet. At the reference height the sheet takes the lower 1440 of
  // 1920, so the upper 480 stay free for a tap that closes the panel.
  UiNode outside = root.Child("Outside").Stretch();
  outside.AddImage("", Color(0, 0, 0, 0.35f));
  window->_fullScreenButton = outside.AddButton();

  // Opaque, so the own-building screen's texts do not show through.
  UiNode sheet = root.Child("Sheet").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 1440});
  sheet.AddImage("", Color(kSheet.r, kSheet.g, kSheet.b, 1));
  UiNode handle = sheet.Child("Handle").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -14}).Size({160, 14});
  window->_swipeHandlerImage = handle.AddImage("", Color(0.5f, 0.5f, 0.55f, 1));
  // The handle's rect is handed over as well as its image, so the window has both its look and its
  // place on the sheet.
  window->_hideButtonOrigin = handle.rect();
  window->_buildNameTextArea = Label(sheet, "Name", 140, 40, 800, "", 60, TextAnchor::MiddleCenter, kGold, 90);
  window->_toolTipButton = Flat(sheet, "TipShow", 960, 40, {90, 90}, kButton, "?", 50);

  BuildNeed(window, sheet);
  BuildAlliance(window, sheet);
  BuildSuppliers(window, sheet);
  BuildBottom(window, sheet);
  BuildPerkInfo(window, sheet);

  // Covers the need strip exactly from its top at 150 down to 370, where the alliance strip
  // begins. It starts hidden, and its close button sits inside it and so vanishes with it.
  UiNode tip = At(sheet, "Tooltip", 40, 150, {1000, 220});
  tip.AddImage("", Color(0.05f, 0.05f, 0.07f, 0.97f));
  Label(tip, "Text", 30, 20, 820, Localization::Get("PerkingUI_Tooltip"), 34, TextAnchor::UpperLeft, Color::white(), 180);
  window->_toolTipHideButton = Flat(tip, "TipHide", 880, 20, {100, 100}, kButton, "x", 50);
  window->_toolTipRootGO = tip.object();
  tip.object()->SetActive(false);

  // A pull of the sheet downwards (or a tap outside) closes the panel.
  UiNode showPoint = root.Child("ShowPoint").Anchors({0.5f, 0}, {0.5f, 0}).Size({0, 0});
  // Both points are empty nodes of zero size that serve as position marks. This one lies 300 below
  // the show point at the bottom edge, which gives the hider a downward direction.
  UiNode pressPoint = root.Child("PressPoint").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, -300}).Size({0, 0});
  auto* hider = sheet.Add<SwipeHider>();
  // The button field must already be set at this point, which is why the outside area is built
  // before the hider.
  hider->SetHideButton(window->_fullScreenButton.get());
  // The hider's root is the sheet and not the panel's root, so the dimmed area behind does not
  // belong to what is pulled.
  hider->SetRoot(sheet.object()->transform());
  hider->SetShowPoint(showPoint.object()->transform());
  hider->SetPressPoint(pressPoint.object()->transform());
  window->_hideButton = hider;
}
}  // namespace

eng::Template PerkingUiTemplate() { return eng::ui::UiTemplate("PerkingUI", BuildPerkingUi); }
