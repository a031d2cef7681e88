// The quest window "UI/QuestUI": a full-screen panel with its title, the main-quest card with three stars,
// the daily quest cards (each cloned from "QuestUnit") and a back button, at the 1080 x 1920 reference size.
#include <string>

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
#include "tutorial/quest_main_unit.h"
#include "tutorial/quest_unit.h"
#include "tutorial/second_quest_ui.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

using namespace sheet_layout;

// Builds the quest window: a full-screen panel with the main-quest card, an initially empty list
// for daily quests and a back button. The card builders attach a unit component to each card and
// fill its fields with the nodes it controls. Daily cards are not created here; the window
// receives a card template and the parent to clone under. The swipe helper comes last, as it needs
// the back button and the panel.
const Color kGreen(0.24f, 0.7f, 0.35f, 1);
const Color kBlue(0.22f, 0.45f, 0.78f, 1);
const Color kButton(0.27f, 0.26f, 0.32f, 1);
const Color kStarOff(0.3f, 0.29f, 0.34f, 1);

// The optional label argument returns the caption, for buttons whose text changes later; callers
// with a fixed text leave it null.
eng::ui::Button* Flat(UiNode parent, const char* name, float x, float top, eng::Vector2 size, Color color,
                      const std::string& text, float fontSize, eng::ui::Text** label = nullptr) {
  UiNode node = At(parent, name, x, top, size);
  node.AddImage("", color);
  eng::ui::Button* button = node.AddButton();
  eng::ui::Text* caption = node.Child("Label").Stretch().AddText(text, fontSize);
  caption->SetAlignment(TextAnchor::MiddleCenter);
  if (label) *label = caption;
  return button;
}

// A slider used as a plain progress bar. The fill node must exist before its rect is given to the
// slider, and interaction is off so that the player cannot drag the value.
eng::ui::Slider* Bar(UiNode parent, const char* name, float x, float top, eng::Vector2 size, float max) {
  UiNode track = At(parent, name, x, top, size);
  track.AddImage("", Color(0.08f, 0.08f, 0.1f, 1));
  UiNode fill = track.Child("Fill").Stretch();
  fill.AddImage("", kGold);
  auto* slider = track.Add<eng::ui::Slider>();
  slider->SetMaxValue(max);
  slider->SetFillRect(fill.rect());
  slider->SetInteractable(false);
  return slider;
}

// A mark shown while its state holds.
eng::GameObject* Mark(UiNode parent, const char* name, float x, float top, eng::Vector2 size, Color color,
                      const std::string& text, float fontSize) {
  UiNode node = At(parent, name, x, top, size);
  node.AddImage("", color);
  node.Child("Label").Stretch().AddText(text, fontSize)->SetAlignment(TextAnchor::MiddleCenter);
  return node.object();
}

// Template of one daily quest card, 1000 x 340. It is anchored at the top centre, and the list's
// layout group places the clones.
eng::Template QuestCard() {
  return eng::ui::UiTemplate("QuestUnit", [](UiNode root) {
    root.Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Size({1000, 340});
    root.AddImage("", kRow);
    auto* unit = root.Add<QuestUnit>();
    unit->_icon = At(root, "Icon", 30, 30, {130, 130}).AddImage();
    // These are resource paths and not loaded sprites, one field per kind of quest, so the unit
    // can choose its icon at run time.
    unit->_building = "UI/Store/ConfigStandard";
    unit->_destroing = "UI/Icons/Bad";
    unit->_perkProduce = "UI/Icons/Good";
    unit->_perkBuy = "UI/Store/ConfigInstitution";
    unit->_perkSell = "UI/HUD/Ring";
    unit->_allianceCreate = "UI/Icons/Dialog";
    unit->_nameTextArea = Label(root, "Name", 190, 24, 560, "", 44, TextAnchor::MiddleLeft, kGold, 60);
    unit->_descriptionTextArea = Label(root, "Description", 190, 86, 560, "", 32, TextAnchor::UpperLeft, Color::white(), 90);
    unit->_rewardTextArea = Label(root, "Reward", 760, 24, 210, "", 40, TextAnchor::MiddleRight, kGold, 60);
    // The maximum is 1, so the bar takes the finished share of the quest; the count itself goes
    // into the text below.
    unit->_filler = Bar(root, "Progress", 190, 196, {560, 28}, 1);
    unit->_countTextArea = Label(root, "Count", 190, 230, 560, "", 32, TextAnchor::MiddleLeft, kMuted, 44);
    unit->_helpButton = Flat(root, "Help", 30, 190, {130, 110}, kButton, "?", 56);

    unit->_refreshButton = Flat(root, "Reroll", 770, 110, {200, 90}, kBlue, Localization::Get("QuestUI_Reroll"), 34);
    UiNode reroll = UiNode(*unit->_refreshButton->gameObject());
    // The price hangs directly under the 90-high button as its child, so it hides along with the
    // button. The number comes from the unit's own constant, which keeps the label and that price
    // in step.
    unit->_donateRefreshes.emplace_back(
        Mark(reroll, "Price", 0, 90, {200, 40}, Color(0.12f, 0.12f, 0.15f, 1), std::to_string(QuestUnit::_rerollPrice) + "<sprite=28>", 28));

    // The reward button while complete and not yet rewarded; "Done" once rewarded.
    UiNode complete = At(root, "Complete", 770, 220, {200, 100});
    // The reward button and the "Done" mark both sit inside this group, so neither can be seen
    // while the group is off.
    unit->_completeObjects.emplace_back(complete.object());
    eng::ui::Text* getLabel = nullptr;
    unit->_getRewardButton = Flat(complete, "GetReward", 0, 0, {200, 100}, kGreen, "", 32, &getLabel);
    unit->_getRewardTextArea = getLabel;
    // The button and the mark have the same place and size and go into opposite lists: one is
    // switched off on the award, the other on. The mark starts inactive so that it does not cover
    // the button.
    unit->_onAwardedDisable.emplace_back(unit->_getRewardButton->gameObject());
    eng::GameObject* done =
        Mark(complete, "Done", 0, 0, {200, 100}, Color(0.2f, 0.2f, 0.24f, 1), Localization::Get("QuestUI_Done"), 36);
    done->SetActive(false);
    unit->_onAwardedEnable.emplace_back(done);
    unit->_effectOrigin = complete.object()->transform();
  });
}

// Returns the lit child and not the slot, so switching a star off uncovers the dark disc beneath
// and the place of the star remains visible.
eng::GameObject* Star(UiNode parent, const char* name, float x) {
  UiNode slot = At(parent, name, x, 96, {110, 110});
  slot.AddImage("UI/HUD/Disc", kStarOff);
  UiNode lit = slot.Child("Lit").Stretch();
  lit.AddImage("UI/HUD/Disc", kGold);
  lit.Child("Label").Stretch().AddText("*", 80)->SetAlignment(TextAnchor::MiddleCenter);
  return lit.object();
}

// Builds the main-quest card. The dimmer is its last child so that it covers the stars, the bar
// and the reward button alike when the reward has been taken.
void BuildMainCard(UiNode root) {
  UiNode card = root.Child("MainQuest").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -200}).Size({1000, 330});
  card.AddImage("", Color(0.24f, 0.2f, 0.12f, 1));
  auto* unit = card.Add<QuestMainUnit>();
  Label(card, "Title", 30, 20, 940, Localization::Get("QuestUI_MainQuest"), 44, TextAnchor::MiddleLeft, kGold, 60);
  unit->_goalOneStarGO = Star(card, "Star1", 40);
  unit->_goalSecondStarGO = Star(card, "Star2", 180);
  unit->_goalThirdStarGO = Star(card, "Star3", 320);
  Label(card, "Hint", 470, 96, 500, Localization::Get("QuestUI_MainQuestHint"), 32, TextAnchor::UpperLeft, Color::white(), 110);
  // Three stars need two steps, so the range is 0 to 2 in whole numbers. The bar spans 40 to 430,
  // the outer edges of the first and third star, and the value 1 ends at 235, the centre of the
  // second (180 + 55).
  unit->_slider = Bar(card, "Progress", 40, 240, {390, 24}, 2);
  unit->_slider->SetMinValue(0);
  unit->_slider->SetWholeNumbers(true);
  eng::ui::Text* label = nullptr;
  unit->_getRewardButton = Flat(card, "GetReward", 470, 210, {500, 100}, kGreen, "", 38, &label);
  unit->_buttonText = label;
  UiNode dimmer = card.Child("Dimmer").Stretch();
  dimmer.AddImage("", Color(0, 0, 0, 0.6f));
  dimmer.Child("Label").Stretch().AddText(Localization::Get("QuestUI_MainQuestTaken"), 48)->SetAlignment(TextAnchor::MiddleCenter);
  unit->_completeDimmer = dimmer.object();
  // Hidden at first; left on, it would darken the card and show the "taken" text before any reward
  // was taken.
  dimmer.object()->SetActive(false);
  unit->_effectOrigin = card.object()->transform();
}

// Assembles the window from top to bottom. The main card ends at 200 + 330 = 530, the list runs
// from 570 to 1650, and the back button starts at 1920 - 70 - 140 = 1710 at the reference height.
void BuildQuestUi(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* window = root.Add<SecondQuestUI>();
  UiNode panel = root.Child("Panel").Stretch();
  panel.AddImage("UI/Panels/Screen", Color(0.11f, 0.1f, 0.14f, 1));  // opaque over the HUD
  eng::ui::Text* title = panel.Child("Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -60}).Size({-80, 110})
                             .AddText(Localization::Get("QuestUI_Title"), 72);
  title->SetAlignment(TextAnchor::MiddleCenter);
  title->SetColor(kGold);
  BuildMainCard(panel);

  // Sized for three cards: 3 * 340 + 2 * 24 = 1068 of 1080. A fourth would reach into the back
  // button, so more cards need a smaller height or spacing.
  UiNode list = panel.Child("List").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -570}).Size({1000, 1080});
  auto* layout = list.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(24);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  window->_vertGroup = layout;
  window->_unitsParent = list.object()->transform();
  window->_unitToClone = QuestCard();

  UiNode back = panel.Child("Back").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({0, 70}).Size({520, 140});
  back.AddImage("UI/Buttons/Green", kGreen);
  window->_backButton = back.AddButton();
  back.Child("Label").Stretch().AddText(Localization::Get("QuestUI_Back"), 52)->SetAlignment(TextAnchor::MiddleCenter);

  // A pull of the panel downwards (or the back button) returns to the main HUD.
  UiNode showPoint = root.Child("ShowPoint").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size({0, 0});
  // An empty mark 300 below the show point at the screen's centre; the hider needs the two
  // transforms, not anything drawn.
  UiNode pressPoint = root.Child("PressPoint").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Position({0, -300}).Size({0, 0});
  auto* hider = panel.Add<SwipeHider>();
  // Takes the back button from the window, so that field has to be assigned before this step.
  hider->SetHideButton(window->_backButton.get());
  // The panel holds all the visible content and is what gets pulled, while the two marks are
  // children of the root and so do not move with it.
  hider->SetRoot(panel.object()->transform());
  hider->SetShowPoint(showPoint.object()->transform());
  hider->SetPressPoint(pressPoint.object()->transform());
  window->_hider = hider;
}
}  // namespace

eng::Template QuestUiTemplate() { return eng::ui::UiTemplate("QuestUI", BuildQuestUi); }
