// The building store "UI/BuildingHUD": a panel along the bottom of the screen (the city and the placement
// ghost stay visible above it) with the drag handle and close button, the chip-mode switch, the chip bar
// and the card carousel; the ordinary and luxury cards with their front and back faces; the perk chips.
// At the 1080 x 1920 reference size.
#include "app/templates/ui_templates.h"
#include "core/ui/custom_scrooller.h"
#include "core/ui/swipe_hider.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "hud/building_hud_perk_unit.h"
#include "hud/building_hud_unit.h"
#include "hud/main_building_hud.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::HorizontalLayoutGroup;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

const Color kPanel(0.1f, 0.09f, 0.12f, 0.94f);
const Color kCard(0.2f, 0.19f, 0.24f, 1);
const Color kGold(1, 0.82f, 0.35f, 1);
const Color kMuted(0.75f, 0.74f, 0.8f, 1);
const Color kGreen(0.24f, 0.7f, 0.35f, 1);
// Shared by the card template and the carousel: the view's height and the side paddings are worked
// out from these, so a new card size carries over. The rows inside the cards have fixed positions
// and do not follow.
constexpr float kCardWidth = 470;
constexpr float kCardHeight = 520;
constexpr float kCardSpacing = 30;

eng::ui::Text* Label(UiNode node, const std::string& text, float size, Color color = Color::white(),
                     TextAnchor alignment = TextAnchor::MiddleCenter) {
  eng::ui::Text* label = node.AddText(text, size);
  label->SetAlignment(alignment);
  label->SetColor(color);
  return label;
}

// A row of the card: anchored to the top edge, top pixels down.
UiNode Row(UiNode face, const char* name, float top, float height, float inset = 24) {
  // Stretched between the side edges, so the width in Size is a difference: with the default inset
  // a 470 card gives a row 422 wide. Y grows upwards, hence the minus.
  return face.Child(name).Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -top}).Size({-2 * inset, height});
}

// A chip row whose chips line up from the left.
UiNode ChipRow(UiNode face, const char* name, float top) {
  // 96 is the height of a CardChip; keep the two equal.
  UiNode row = Row(face, name, top, 96);
  auto* layout = row.Add<HorizontalLayoutGroup>();
  layout->SetSpacing(10);
  layout->SetChildAlignment(TextAnchor::MiddleLeft);
  return row;
}

// A card chip: the perk's icon with its count and name.
eng::Template CardChip(Color tint) {
  // tint is captured by value because the template outlives this call.
  return eng::ui::UiTemplate("PerkChip", [tint](UiNode root) {
    root.Size({96, 96});
    root.AddImage("", Color(tint.r, tint.g, tint.b, 0.35f));
    auto* chip = root.Add<BuildingHUDPerkUnit>();
    chip->_image = root.Child("Icon").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -6}).Size({52, 52}).AddImage("", tint);
    chip->_maxCount = Label(root.Child("Count").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-2, 0}).Size({46, 30}), "", 24,
                            Color::white(), TextAnchor::MiddleRight);
    chip->_label = Label(root.Child("Name").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Position({0, 2}).Size({0, 34}), "", 20, kMuted);
  });
}

// One labelled value on the back face.
eng::ui::Text* Fact(UiNode face, const char* name, float top, const char* key) {
  // Callers step top by this same 52 (186, 238, 290), so the facts stack without gaps or overlap.
  UiNode row = Row(face, name, top, 52);
  Label(row.Child("Caption").Anchors({0, 0}, {0.6f, 1}).Size({0, 0}), Localization::Get(key), 28, kMuted, TextAnchor::MiddleLeft);
  return Label(row.Child("Value").Anchors({0.6f, 0}, {1, 1}).Size({0, 0}), "", 28, Color::white(), TextAnchor::MiddleRight);
}

UiNode Face(UiNode card, const char* name, Color color) {
  UiNode face = card.Child(name).Stretch();
  face.AddImage("UI/Panels/Card", color);
  return face;
}

eng::ui::Button* RoundButton(UiNode node, const std::string& text, Color color) {
  node.AddImage("UI/HUD/Disc", color);
  eng::ui::Button* button = node.AddButton();
  Label(node.Child("Label").Stretch(), text, 40);
  return button;
}

// Fills the unit's handles for the front. From the top down: name 18 to 78, picture 88 to 216,
// time 222 to 272, chips 278 to 374, and the buy button 390 to 500, as it is placed from the
// bottom of the 520 card. Moving one row means checking its neighbours.
void BuildFront(UiNode card, BuildingHUDUnit* unit, bool luxury) {
  UiNode front = Face(card, "Front", luxury ? Color(0.27f, 0.21f, 0.12f, 1) : kCard);
  unit->_frontTransform = front.rect();
  // The inset of 80 on both sides keeps the name off the info button, which ends at 14 + 64 = 78,
  // and still centred.
  unit->_name = Label(Row(front, "Name", 18, 60, 80), "", 40, luxury ? kGold : Color::white());
  unit->_showInfo = RoundButton(front.Child("Info").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position({14, -14}).Size({64, 64}), "i",
                                Color(0.32f, 0.31f, 0.38f, 1));
  UiNode picture = Row(front, "Picture", 88, 128);
  unit->_image = picture.AddImage("", luxury ? Color(0.55f, 0.42f, 0.2f, 1) : Color(0.33f, 0.4f, 0.5f, 1));
  unit->_configuration = picture.Child("Configuration").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-8, -8}).Size({48, 48}).AddImage();
  if (luxury)
    Label(picture.Child("Ribbon").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 44}), Localization::Get("BuildingHUD_Luxury"), 30, kGold);
  unit->_time = Label(Row(front, "Time", 222, 50), "", 34);

  // Both chip rows lie on the same band at 278 and fill it from opposite ends. The band is 422
  // wide: two chips on each side take 2 x 202 and leave 18 between them, while a fifth chip no
  // longer fits.
  unit->_positivePerksParent = ChipRow(front, "Produces", 278).object()->transform();
  unit->_positivePerkToClone = CardChip(kGreen);
  unit->_negativePerksParent = ChipRow(front, "Needs", 278).object()->transform();
  // Needs line up from the right, produced perks from the left.
  unit->_negativePerksParent->gameObject()->GetComponent<HorizontalLayoutGroup>()->SetChildAlignment(TextAnchor::MiddleRight);
  unit->_negativePerkToClone = CardChip(Color(0.9f, 0.35f, 0.3f, 1));

  UiNode buy = front.Child("Buy").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({0, 20}).Size({kCardWidth - 48, 110});
  buy.AddImage("UI/Buttons/Green", kGreen);
  unit->_buyButton = buy.AddButton();
  unit->_price = Label(buy.Child("Price").Stretch(), "", 46);

  // Over everything but the info button: a type above the player's level cannot be bought.
  UiNode dimmer = front.Child("LevelDimmer").Anchors({0, 0}, {1, 1}).Size({0, 0});
  dimmer.AddImage("", Color(0.05f, 0.05f, 0.07f, 0.72f));
  unit->_levelDimmer = dimmer.object();
  Label(dimmer.Child("Caption").Anchors({0, 0.5f}, {1, 0.5f}).Position({0, 40}).Size({0, 60}), Localization::Get("BuildingHUD_NeedsLevel"), 38, kMuted);
  UiNode level = dimmer.Child("Level").Position({0, -50}).Size({120, 120});
  level.AddImage("UI/HUD/Disc", Color(0.93f, 0.45f, 0.16f, 1));
  unit->_levelValue = Label(level.Child("Value").Stretch(), "", 56);
  // The info button was made early and would lie under the dimmer; as the last sibling it is drawn
  // on top, so the back face can still be opened on a dimmed card.
  unit->_showInfo->transform()->SetAsLastSibling();
}

// Only a luxury card gets the lines about its ordinary counterpart. On other cards _analogTime and
// _analogLandRentValue are not set here, so they can be relied on only where _luxoryUnit is true.
void BuildBack(UiNode card, BuildingHUDUnit* unit, bool luxury) {
  UiNode back = Face(card, "Back", Color(0.16f, 0.16f, 0.2f, 1));
  unit->_backTransform = back.rect();
  eng::ui::Text* description = Label(Row(back, "Description", 30, 150), "", 32, Color::white(), TextAnchor::UpperLeft);
  unit->_description = description;
  unit->_landRentValue = Fact(back, "LandRent", 186, "BuildingHUD_LandRent");
  unit->_capacityValue = Fact(back, "Capacity", 238, "BuildingHUD_Capacity");
  unit->_feePerDwellerValue = Fact(back, "FeePerDweller", 290, "BuildingHUD_FeePerDweller");
  if (luxury) {
    Label(Row(back, "Ordinary", 346, 40), Localization::Get("BuildingHUD_Ordinary"), 28, kGold, TextAnchor::MiddleLeft);
    // Both texts share the row at 386, time on the left and rent on the right. It ends at 426,
    // just above the back button, whose top is at 520 - 16 - 76 = 428.
    unit->_analogTime = Label(Row(back, "OrdinaryTime", 386, 40), "", 30, kMuted, TextAnchor::MiddleLeft);
    unit->_analogLandRentValue = Label(Row(back, "OrdinaryRent", 386, 40), "", 30, kMuted, TextAnchor::MiddleRight);
  }
  UiNode hide = back.Child("Back").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({0, 16}).Size({300, 76});
  hide.AddImage("", Color(0.32f, 0.31f, 0.38f, 1));
  unit->_hideInfo = hide.AddButton();
  Label(hide.Child("Label").Stretch(), Localization::Get("BuildingHUD_Back"), 36);
  // A card starts with its front showing. The back's handles are all set by now, so the unit can
  // switch this face on later.
  back.object()->SetActive(false);
}

eng::Template StoreCard(bool luxury) {
  return eng::ui::UiTemplate(luxury ? "LuxuryCard" : "Card", [luxury](UiNode root) {
    root.Size({kCardWidth, kCardHeight});
    auto* unit = root.Add<BuildingHUDUnit>();
    unit->_luxoryUnit = luxury;
    // Stretched plus 16 gives 8 of gold beyond each edge. Made before the faces, it lies behind
    // them and shows only as a rim.
    UiNode selected = root.Child("Selected").Stretch().Size({16, 16});
    selected.AddImage("UI/Panels/Card", kGold);
    unit->_selectedRoot = selected.object();
    BuildFront(root, unit, luxury);
    BuildBack(root, unit, luxury);
  });
}

// A filter chip: icon and name, the mark below while it is chosen.
eng::Template FilterChip() {
  // The same BuildingHUDPerkUnit as in CardChip but with other handles filled: _button and _cta
  // here, _maxCount only there. Code that handles both kinds of chip cannot count on these three.
  return eng::ui::UiTemplate("FilterChip", [](UiNode root) {
    root.Size({270, 84});
    root.AddImage("", Color(0.25f, 0.24f, 0.3f, 1));
    auto* chip = root.Add<BuildingHUDPerkUnit>();
    chip->_button = root.AddButton();
    chip->_image = root.Child("Icon").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Position({10, 0}).Size({56, 56}).AddImage("", Color::white());
    // At 186 wide and moved 36 to the right, the name runs from 78 to 264, clear of the icon that
    // ends at 66.
    chip->_label = Label(root.Child("Name").Anchors({0, 0}, {1, 1}).Position({36, 0}).Size({-84, 0}), "", 28, Color::white(),
                         TextAnchor::MiddleLeft);
    chip->_label->SetFontSize(26);
    UiNode cta = root.Child("Chosen").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 8});
    cta.AddImage("", kGold);
    chip->_cta = cta.object();
  });
}

// The button is returned and its caption goes out through label: the store keeps both, along with
// the active and disabled caption colours set in BuildStore.
eng::ui::Button* ModeButton(UiNode node, const char* key, eng::Handle<eng::ui::Text>& label) {
  node.AddImage("", Color(0.2f, 0.19f, 0.24f, 1));
  eng::ui::Button* button = node.AddButton();
  label = Label(node.Child("Label").Stretch(), Localization::Get(key), 34);
  return button;
}

// The chip-mode switch and the chip bar, both hidden when a tutorial hides the sorting.
void BuildSorting(UiNode panel, MainBuildingHUD* store) {
  // Runs from 24 to 956 (1080 - 148 + 24), which leaves 16 before the close button at 972. It ends
  // 116 below the panel's top, and the chip bar starts at 132.
  UiNode modes = panel.Child("Modes").Anchors({0, 1}, {1, 1}).Pivot({0, 1}).Position({24, -36}).Size({-148, 80});
  store->_solveProblemButton = ModeButton(modes.Child("SolveProblem").Anchors({0, 0}, {0.5f, 1}).Pivot({0, 0.5f}).Size({-8, 0}),
                                          "BuildingHUD_SolveProblem", store->_solveProblemLabel);
  store->_findProductsButton = ModeButton(modes.Child("FindProducts").Anchors({0.5f, 0}, {1, 1}).Pivot({1, 0.5f}).Size({-8, 0}),
                                          "BuildingHUD_FindProducts", store->_findProductsLabel);
  // Both containers go into _sortingRoots, here and below; a further sorting block has to be added
  // too, or it would stay when the sorting is hidden.
  store->_sortingRoots.emplace_back(modes.object());

  UiNode bar = panel.Child("ChipBar").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -132}).Size({-48, 84});
  auto* scroll = bar.Add<eng::ui::ScrollRect>();
  scroll->SetVertical(false);
  // Starts with no width and its pivot on the left edge: the fitter widens it to the chips'
  // preferred width, so it grows to the right only.
  UiNode chips = bar.Child("Chips").Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size({0, 0});
  auto* layout = chips.Add<HorizontalLayoutGroup>();
  layout->SetSpacing(12);
  chips.Add<eng::ui::ContentSizeFitter>()->SetHorizontalFit(eng::ui::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(chips.rect());
  store->_perkUnitsParent = chips.object()->transform();
  store->_negativeUnitToClone = FilterChip();
  store->_sortingRoots.emplace_back(bar.object());
}

// The card carousel: the paddings let the first and the last card reach the middle.
void BuildCarousel(UiNode panel, MainBuildingHUD* store) {
  // Above the advert strip along the bottom edge.
  UiNode view = panel.Child("Carousel").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Position({0, 64}).Size({0, kCardHeight + 16});
  view.AddImage("", Color(0, 0, 0, 0));  // catches the drags between cards
  // The view's top is at 64 + 536 = 600 of the panel's 820, which is 220 below the panel's top and
  // 4 below the chip bar.
  auto* scroll = view.Add<CustomScrooller>();
  scroll->SetVertical(false);
  store->_scrolRect = scroll;
  store->_touchPadRectTransform = view.rect();
  UiNode content = view.Child("Cards").Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size({0, 0});
  auto* layout = content.Add<HorizontalLayoutGroup>();
  // Half the reference width less half a card: 540 - 235 = 305, so the first card covers 305 to
  // 775 with its middle at 540. With the spacing, cards follow every 500; three of them make 2080
  // of content, and the 1000 beyond the screen are exactly the two steps to the last card.
  const float side = 1080 / 2.0f - kCardWidth / 2;
  layout->SetPadding({side, side, 0, 0});
  layout->SetSpacing(kCardSpacing);
  layout->SetChildAlignment(TextAnchor::MiddleCenter);
  content.Add<eng::ui::ContentSizeFitter>()->SetHorizontalFit(eng::ui::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(content.rect());
  store->_layoutGroup = layout;
  store->_storeUnitsParent = content.object()->transform();
  store->_defaultStoreUnitUI = StoreCard(false);
  store->_luxoryStoreUnitUI = StoreCard(true);
}

void BuildStore(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* store = root.Add<MainBuildingHUD>();
  store->_activeLabelColor = kGold;
  store->_disabledLabelColor = kMuted;
  // The carousel's paddings centre the first card at the scroll start.
  store->_offsetScrollX = 0;
  store->_lerpSmooth = 0.12f;

  // The points are children of root, not of the panel that moves. The show point has the panel's
  // own anchor and pivot, so shown means flush with the bottom edge; the press point lies 200
  // lower.
  UiNode show = root.Child("ShowPoint").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Size({0, 0});
  UiNode press = root.Child("PressPoint").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, -200}).Size({0, 0});
  UiNode panel = root.Child("Panel").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 820});
  panel.AddImage("", kPanel);
  auto* swipe = panel.Add<SwipeHider>();
  swipe->SetRoot(panel.object()->transform());
  swipe->SetShowPoint(show.object()->transform());
  swipe->SetPressPoint(press.object()->transform());
  store->_swipeHider = swipe;
  store->_swipeHiderImg = panel.Child("Handle").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -12}).Size({160, 14})
                              .AddImage("", Color(0.5f, 0.49f, 0.55f, 1));
  UiNode close = panel.Child("Close").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-20, -36}).Size({88, 88});
  // The close button goes to the swipe hider and not to the store, so pressing it and dragging the
  // panel are handled in one place.
  swipe->SetHideButton(RoundButton(close, "x", Color(0.55f, 0.22f, 0.22f, 1)));

  BuildSorting(panel, store);
  BuildCarousel(panel, store);
}
}  // namespace

eng::Template BuildingHudTemplate() { return eng::ui::UiTemplate(MainBuildingHUD::kWindowName, BuildStore); }
