// The raid windows: the attacker's "UI/RaidAttackerMain" and the victim's "UI/RaidVictimMain" (full screen,
// the attacker rows in a column), the claim pop-up "UI/RaidAttackerCongratulation" and the lost-building
// notice "UI/RaidVictimLosing", at the 1080 x 1920 reference size.
#include "app/templates/card_builder.h"
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/vertical_layout_group.h"
#include "screens/raid_attacker_congratulation.h"
#include "screens/raid_attacker_main_hud.h"
#include "screens/raid_attacker_unit.h"
#include "screens/raid_victim_losing.h"
#include "screens/raid_victim_main_hud.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using namespace sheet_layout;

// Builds four raid windows, each from a callback that adds the window component, creates the nodes
// and stores the parts in the window's fields. The two full-screen windows share `BuildScreen`,
// which returns the sheet, two buttons and the rows' parent in a `Screen`, and they share
// `AttackerRow` as the template for their rows. The two smaller windows start from `BuildCard` and
// add their own texts and close button. In all four the window component is added first, because
// the later steps write into it.
const Color kCoin(1, 0.78f, 0.25f, 1);
const Color kActiveCoin(0.9f, 0.3f, 0.25f, 1);
const Color kAttack(0.75f, 0.25f, 0.22f, 1);
const Color kRepel(0.3f, 0.55f, 0.75f, 1);
// Given to each row beside its normal `kRow` background, so the row holds a second colour for its
// image.
const Color kPlayerRow(0.3f, 0.6f, 0.62f, 1);
const Color kOpaqueSheet(0.11f, 0.1f, 0.13f, 1);

// A plain disc of 72 by 72. The colour is captured by value, so the callback does not depend on
// this function's parameter still existing when it runs.
eng::Template Coin(const char* name, Color color) {
  return eng::ui::UiTemplate(name, [color](UiNode root) {
    root.Size({72, 72});
    root.AddImage("UI/HUD/Disc", color);
  });
}

// The row for one attacker, used by both full-screen windows, so a change here shows in both.
eng::Template AttackerRow() {
  return eng::ui::UiTemplate("RaidAttackerUnit", [](UiNode root) {
    root.Size({960, 150});
    auto* row = root.Add<RaidAttackerUnit>();
    // The image is kept in the row so that its colour can be changed after building; it starts as
    // `kRow`.
    row->_rowImage = root.AddImage("", kRow);
    row->_isPlayerColor = kPlayerRow;
    row->_palyerName = Label(root, "Name", 30, 14, 600, "", 42);
    // The strip is as tall as a coin and ends at 146, inside the row's 150. Six coins need 6 * 72
    // + 5 * 12 = 492 of the 500 width; a seventh would run past it.
    UiNode coins = At(root, "Coins", 30, 74, {500, 72});
    auto* layout = coins.Add<eng::ui::HorizontalLayoutGroup>();
    layout->SetSpacing(12);
    layout->SetChildAlignment(TextAnchor::MiddleLeft);
    row->_coinsParent = coins.object()->transform();
    // Two templates of the same size, so a coin of either kind takes the same place in the strip.
    row->_coinToCopy = Coin("Coin", kCoin);
    row->_activeCoinToCopy = Coin("ActiveCoin", kActiveCoin);
    row->_ordersCount = Label(root, "Orders", 660, 43, 270, "", 56, TextAnchor::MiddleRight, eng::Color::white(), 70);
  });
}

eng::Template EmptyPlace() {
  return eng::ui::UiTemplate("RaidPossibleUnit", [](UiNode root) {
    root.Size({960, 150});
    root.AddImage("", Color(1, 1, 1, 0.05f));
    // The count first: the window writes into the place's first text.
    Label(root, "Count", 660, 43, 270, "", 56, TextAnchor::MiddleRight, kMuted, 70);
    Label(root, "Free", 30, 43, 600, Localization::Get("RaidVictimMain_FreePlace"), 40, TextAnchor::MiddleLeft, kMuted, 70);
  });
}

// A coloured button with a centred label.
eng::ui::Button* LabelledButton(UiNode node, Color color, const std::string& text, eng::ui::Text** label) {
  // The image and the caption are added before the button component that is returned. `label` may
  // be null when the caller has no need to change the caption later.
  node.AddImage("", color);
  eng::ui::Text* t = node.Child("Label").Stretch().AddText(text, 44);
  t->SetAlignment(TextAnchor::MiddleCenter);
  if (label) *label = t;
  return node.AddButton();
}

// What `BuildScreen` hands back for the caller to store in its own window type. `hider` is the
// button on the area around the sheet, `close` the one in the sheet's corner. The sheet must stay
// the first member, because it is set by position in the braces; the pointers are null until
// filled in.
struct Screen {
  UiNode sheet;
  eng::ui::Button* hider = nullptr;
  eng::ui::Button* close = nullptr;
  eng::Transform* rows = nullptr;
};

// The dimmed background, the sheet with its title and close button, and the column of rows.
Screen BuildScreen(UiNode root, AbstractWindow* window, const std::string& title) {
  // The caller has already added the window component, since its type differs; here only the
  // common base is needed.
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  window->SetScreenOverlap(true);
  UiNode outside = root.Child("Outside").Stretch();
  outside.AddImage("", Color(0, 0, 0, 0.35f));
  // The anchors span the root, so the size is a difference: 60 less in width and 260 less in
  // height, or 1020 by 1660 at the reference size. The area left over belongs to the outside
  // button.
  Screen screen{root.Child("Sheet").Anchors({0, 0}, {1, 1}).Size({-60, -260})};
  screen.hider = outside.AddButton();
  screen.sheet.AddImage("", kOpaqueSheet);
  Label(screen.sheet, "Title", 40, 40, 800, title, 64, TextAnchor::MiddleLeft, kGold, 90);
  UiNode close = screen.sheet.Child("Close").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-30, -30}).Size({100, 100});
  close.AddImage("UI/HUD/Disc", Color(0.55f, 0.22f, 0.22f, 1));
  close.Child("Label").Stretch().AddText("x", 52)->SetAlignment(TextAnchor::MiddleCenter);
  screen.close = close.AddButton();
  // 960 wide at 30, which leaves 30 on each side of the 1020 sheet. Five rows of 150 with 16
  // between them need 814 of the 900.
  UiNode rows = At(screen.sheet, "Rows", 30, 250, {960, 900});
  auto* layout = rows.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(16);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  screen.rows = rows.object()->transform();
  return screen;
}

// Adds the attack button, the countdown and the info button to the common screen. The button that
// starts an attack carries its own cover, so the two keep the same place.
void BuildAttacker(UiNode root) {
  auto* window = root.Add<RaidAttackerMainHUD>();
  Screen screen = BuildScreen(root, window, Localization::Get("RaidAttackerMain_Title"));
  window->_hider = screen.hider;
  window->_hideButton = screen.close;
  window->_unitsParent = screen.rows;
  window->UnitToClone = AttackerRow();
  // The rows' object is wrapped in a `UiNode` again to give it a child. The heading goes inside
  // the column, ahead of rows added later, so the layout group places it above them. With its 70
  // it leaves room for exactly five rows: 70 + 5 * (16 + 150) = 900.
  UiNode heading = UiNode(*screen.rows->gameObject()).Child("Heading").Size({960, 70});
  heading.AddText(Localization::Get("RaidAttackerMain_Attackers"), 40)->SetColor(kMuted);
  window->_attackLabel = heading.object();

  UiNode info = screen.sheet.Child("Info").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position({40, -140}).Size({90, 90});
  // The question mark does not change, so no pointer to the caption is asked for.
  window->_infoButton = LabelledButton(info, Color(0.36f, 0.37f, 0.44f, 1), "?", nullptr);

  // The caption rides on the time text, which is hidden while there is no countdown.
  window->_timeText = Label(screen.sheet, "Time", 10, 1250, 1000, "", 72, TextAnchor::MiddleCenter, eng::Color::white(), 90);
  // The negative top puts the caption 70 above the time: 1250 - 70 = 1180, which is below the
  // rows' end at 1150.
  Label(UiNode(*window->_timeText->gameObject()), "Caption", 0, -70, 1000, Localization::Get("RaidAttackerMain_NextOrder"), 38,
        TextAnchor::MiddleCenter, kMuted);
  UiNode attack = screen.sheet.Child("Attack").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({0, 60}).Size({640, 150});
  eng::ui::Text* attackText = nullptr;
  // This text is fixed and does not come from the localization; the caption is kept so it can be
  // replaced.
  window->_attackButton = LabelledButton(attack, kAttack, "Loading...", &attackText);
  window->_attackText = attackText;
  // Stretched over the attack button as its child, so it follows the button's size. The window
  // keeps the object to switch the dark cover and its waiting text together; nothing here hides it
  // at the start.
  UiNode dimmer = attack.Child("Dimmer").Stretch();
  dimmer.AddImage("", Color(0, 0, 0, 0.55f));
  dimmer.Child("Label").Stretch().AddText(Localization::Get("RaidAttackerMain_Waiting"), 40)->SetAlignment(TextAnchor::MiddleCenter);
  window->_attackDimmer = dimmer.object();
}

// Adds the two repel buttons, the store button and the attack captions to the common screen.
// Besides the attacker row it stores a second template for free places.
void BuildVictim(UiNode root) {
  auto* window = root.Add<RaidVictimMainHUD>();
  Screen screen = BuildScreen(root, window, Localization::Get("RaidVictimMain_Title"));
  window->_hider = screen.hider;
  window->_hideButton = screen.close;
  window->_unitsParent = screen.rows;
  window->UnitToClone = AttackerRow();
  window->_possibleUnitToClone = EmptyPlace();
  // A thin line from 220 to 224, between the caption above it and the rows at 250.
  UiNode divider = At(screen.sheet, "AttacksContent", 40, 220, {940, 4});
  divider.AddImage("", kGold);
  window->_attacksContent = divider.object();
  // This caption and the next stand at the same spot and both start active, so they overlap unless
  // one is hidden.
  window->_attacksText = Label(screen.sheet, "AttacksText", 40, 150, 1000, Localization::Get("RaidVictimMain_Attacks"), 40,
                               TextAnchor::MiddleLeft, kMuted)->gameObject();
  window->_noAttacksText = Label(screen.sheet, "NoAttacksText", 40, 150, 1000, Localization::Get("RaidVictimMain_NoAttacks"), 40,
                                 TextAnchor::MiddleLeft, kMuted)->gameObject();
  // The three lower buttons are measured from the sheet's bottom edge: 60 to 200, 240 to 380 and
  // 420 to 530. Changing one height means moving the ones above it to keep the gaps of 40.
  UiNode store = screen.sheet.Child("GoToStore").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({0, 420}).Size({800, 110});
  window->_goToStoreButton = LabelledButton(store, Color(0.36f, 0.37f, 0.44f, 1), Localization::Get("RaidVictimMain_GoToStore"), nullptr);
  UiNode last = screen.sheet.Child("RepelLast").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({0, 240}).Size({800, 140});
  eng::ui::Text* lastText = nullptr;
  // The caption starts empty and is stored with the button, so the window can write it.
  window->_clearLastRaids = LabelledButton(last, kRepel, "", &lastText);
  window->_clearLastRaidsText = lastText;
  UiNode all = screen.sheet.Child("RepelAll").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({0, 60}).Size({800, 140});
  eng::ui::Text* allText = nullptr;
  window->_clearAllRaids = LabelledButton(all, kAttack, "", &allText);
  window->_clearAllRaidsText = allText;
}

// The card supplies the main button and its caption, which become the attack button here. Closing
// therefore needs a separate button in the corner.
void BuildClaim(UiNode root) {
  auto* window = root.Add<RaidAttackerCongratulation>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 820}, Localization::Get("RaidAttackerCongratulation_Title"), "Loading...");
  window->_infoText = AddCardText(card, "Loading...", 46, 170, 360);
  window->_attackButton = card.button;
  window->_attackButtonText = card.buttonLabel;
  // A point without size, 120 below the panel's upper edge at its middle.
  UiNode anchor = card.panel.Child("Effect").Anchors({0.5f, 1}, {0.5f, 1}).Position({0, -120}).Size({0, 0});
  window->_effectAncor = anchor.object()->transform();
  UiNode close = card.panel.Child("Close").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-24, -24}).Size({90, 90});
  close.AddImage("UI/HUD/Disc", Color(0.55f, 0.22f, 0.22f, 1));
  close.Child("Label").Stretch().AddText("x", 48)->SetAlignment(TextAnchor::MiddleCenter);
  window->_hideButton = close.AddButton();
}

// Shows the raider and the number of attacks in a picture with a magnifier over it, and the text
// below. The card's button only dismisses the notice.
void BuildLosing(UiNode root) {
  auto* window = root.Add<RaidVictimLosing>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 980}, Localization::Get("RaidVictimLosing_Title"), Localization::Get("SimpleOk_Ok"));
  UiNode picture = card.panel.Child("Picture").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -150}).Size({300, 220});
  picture.AddImage("", kRow);
  window->_raiderName = Label(picture, "Raider", 0, 20, 300, "", 40, TextAnchor::MiddleCenter, kGold);
  window->_attacksCount = Label(picture, "Attacks", 0, 120, 300, "", 56, TextAnchor::MiddleCenter);
  // Anchored at the picture's middle, so the two positions stored below are offsets from that
  // middle. They mirror each other: 110 to the left and 40 up, then 110 to the right and 40 down.
  UiNode magnifier = picture.Child("Magnifier").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size({90, 90});
  magnifier.AddImage("UI/HUD/Disc", Color(1, 1, 1, 0.25f));
  window->_magnifier = magnifier.rect();
  window->_magnifierAncoredPosition1 = {-110, 40};
  window->_magnifierAncoredPosition2 = {110, -40};
  window->_infoText = AddCardText(card, "", 42, 400, 260);
  UiNode close = card.panel.Child("Close").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-24, -24}).Size({90, 90});
  close.AddImage("UI/HUD/Disc", Color(0.55f, 0.22f, 0.22f, 1));
  close.Child("Label").Stretch().AddText("x", 48)->SetAlignment(TextAnchor::MiddleCenter);
  // Both the card's button and the corner button go into one list, so the window can treat them
  // alike.
  window->_hideButtons = {card.button, close.AddButton()};
}
}  // namespace

eng::Template RaidAttackerMainTemplate() { return eng::ui::UiTemplate("RaidAttackerMain", BuildAttacker); }
eng::Template RaidVictimMainTemplate() { return eng::ui::UiTemplate("RaidVictimMain", BuildVictim); }
eng::Template RaidAttackerCongratulationTemplate() { return eng::ui::UiTemplate("RaidAttackerCongratulation", BuildClaim); }
eng::Template RaidVictimLosingTemplate() { return eng::ui::UiTemplate("RaidVictimLosing", BuildLosing); }
