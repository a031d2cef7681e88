// The offer and reward pop-ups "UI/AwardMoney_YesNoDialog" (the rating place and its reward),
// "UI/SurvivalOfferingDialog" (an advert for money, a fresh start) and "UI/BoostBuildingDialog" (an advert that
// speeds up a construction, over a swinging bar).
#include "app/templates/card_builder.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "screens/pop_up_award_money.h"
#include "screens/pop_up_boos_building_dialog.h"
#include "screens/pop_up_survival_offering_dialog.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

const Color kGold(1, 0.82f, 0.35f, 1);

// The round close button at the card's top right.
eng::ui::Button* AddCloseButton(const Card& card) {
  // Uses the card's corner as anchor and pivot, so the 24 unit margin holds for cards of any size.
  // The survival and boost dialogs use it; the award dialog has no close button and offers just
  // the card's own button.
  UiNode close = card.panel.Child("Close").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-24, -24}).Size({90, 90});
  close.AddImage("UI/HUD/Disc", Color(0.55f, 0.22f, 0.22f, 1));
  close.Child("Label").Stretch().AddText("x", 48)->SetAlignment(TextAnchor::MiddleCenter);
  return close.AddButton();
}

void BuildAwardMoney(UiNode root) {
  auto* window = root.Add<PopUpAwardMoney>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 980}, Localization::Get("AwardMoney_YesNoDialog_Title"),
                        Localization::Get("AwardMoney_YesNoDialog_Claim"));
  // Hangs from the card's top edge and ends at 170 + 260 = 430, which leaves 40 units before the
  // description at 470.
  UiNode medal = card.panel.Child("Place").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -170}).Size({260, 260});
  medal.AddImage("UI/HUD/Disc", kGold);
  eng::ui::Text* place = medal.Child("Label").Stretch().AddText("?", 120);
  place->SetAlignment(TextAnchor::MiddleCenter);
  place->SetColor(Color(0.2f, 0.14f, 0.05f, 1));
  window->_placeTextArea = place;
  // The same "?" that the label starts with. Change the two together, or the token no longer
  // occurs in the label's text.
  window->_placeToken = "?";
  // Created empty and kept, because the window supplies the wording; the other two dialogs have
  // fixed texts and drop the returned pointer.
  window->_descriptionTextArea = AddCardText(card, "", 46, 470, 280);
  window->_getAwardButton = card.button;
}

void BuildSurvivalOffering(UiNode root) {
  auto* window = root.Add<PopUpSurvivalOfferingDialog>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {920, 1000}, Localization::Get("SurvivalOfferingDialog_Title"),
                        Localization::Get("SurvivalOfferingDialog_Watch"));
  AddCardText(card, Localization::Get("SurvivalOfferingDialog_Text"), 46, 170, 420);
  // Measured from the card's bottom edge, so it covers 230 to 340 above it. On the 1000 high card
  // its top is 660 from above, 70 below the end of the text block at 170 + 420 = 590. A longer
  // text block or a lower card eats into that gap.
  UiNode reset = card.panel.Child("Reset").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({0, 230}).Size({520, 110});
  reset.AddImage("", Color(0.3f, 0.3f, 0.36f, 1));
  reset.Child("Label").Stretch().AddText(Localization::Get("SurvivalOfferingDialog_Reset"), 44)->SetAlignment(TextAnchor::MiddleCenter);
  window->_resetButton = reset.AddButton();
  // Watching the advert is the card's main button, while the fresh start has its own grey button
  // above it; both are separate from closing the dialog.
  window->_watchAddButton = card.button;
  window->_hideButton = AddCloseButton(card);
}

void BuildBoostBuilding(UiNode root) {
  auto* window = root.Add<PopUpBoosBuildingDialog>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 900}, Localization::Get("BoostBuildingDialog_Title"),
                        Localization::Get("BoostBuildingDialog_Watch"));
  AddCardText(card, Localization::Get("BoostBuildingDialog_Text"), 46, 170, 300);
  // Starts 50 below the text block, which ends at 170 + 300 = 470, and leaves 100 units on either
  // side of the 900 wide card.
  UiNode track = card.panel.Child("Bar").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -520}).Size({700, 60});
  track.AddImage("", Color(0.08f, 0.08f, 0.1f, 1));
  UiNode fill = track.Child("Fill").Stretch();
  fill.AddImage("", Color(0.24f, 0.7f, 0.35f, 1));
  auto* slider = track.Add<eng::ui::Slider>();
  // The slider sits on the track and drives the rectangle of its child, so the dark track stays
  // visible behind the unfilled part.
  slider->SetFillRect(fill.rect());
  // The bar is moved by code; the player must not be able to drag it to a value.
  slider->SetInteractable(false);
  window->_boostSlider = slider;
  window->_watchAdsButton = card.button;
  window->_hideButton = AddCloseButton(card);
}
}  // namespace

eng::Template AwardMoneyTemplate() { return eng::ui::UiTemplate("AwardMoney_YesNoDialog", BuildAwardMoney); }
eng::Template SurvivalOfferingTemplate() { return eng::ui::UiTemplate("SurvivalOfferingDialog", BuildSurvivalOffering); }
eng::Template BoostBuildingTemplate() { return eng::ui::UiTemplate("BoostBuildingDialog", BuildBoostBuilding); }
