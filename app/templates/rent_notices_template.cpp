// The rent notices "UI/RentClientCongratulation" and "UI/RentClientDeconstruction" and the contract window
// "UI/RentContract", cards at the 1080 x 1920 reference size.
#include "app/templates/card_builder.h"
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/rent_client_congratulation.h"
#include "screens/rent_client_deconstruction.h"
#include "screens/rent_contract.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using namespace sheet_layout;

// Fills three rent windows on top of `BuildCard`, which supplies the panel, the title and one
// button. Each callback adds its window component, builds the card, then stores the button and the
// texts in the window's fields. In the two notices the card's button hides the window; in the
// contract it breaks the contract, so that window gets a separate close button.
void BuildCongratulation(UiNode root) {
  auto* window = root.Add<RentClientCongratulation>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 760}, Localization::Get("RentClientCongratulation_Title"),
                        Localization::Get("RentNotice_Ok"));
  window->_hide = card.button;
  window->_buildName = AddCardText(card, "", 56, 170, 100);
  window->_buildName->SetColor(Color::white());
  window->_rentOwnerName = Label(card.panel, "Owner", 50, 300, 800, "", 42, TextAnchor::MiddleCenter, kMuted, 200);
}

// Has one text field, 300 tall, so the whole message goes into `_buildName`.
void BuildDeconstruction(UiNode root) {
  auto* window = root.Add<RentClientDeconstruction>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 700}, Localization::Get("RentClientDeconstruction_Title"),
                        Localization::Get("RentNotice_Ok"));
  window->_hide = card.button;
  window->_buildName = AddCardText(card, "", 46, 170, 300);
}

// The contract uses the main layer, unlike the two pop-up notices. The texts stand one under
// another below the picture.
void BuildContract(UiNode root) {
  auto* window = root.Add<RentContract>();
  Card card = BuildCard(root, ui_sorting::kMainLayer, {900, 1100}, Localization::Get("RentContract_Title"),
                        Localization::Get("RentContract_Break"));
  // `BuildCard` returns the button and not its image, so the image is looked up on the same object
  // to colour it red. The result is used without a check: the card has to keep the image on the
  // button's own object.
  card.button->gameObject()->GetComponent<eng::ui::Image>()->SetColor(Color(0.75f, 0.25f, 0.22f, 1));
  window->_breakContractButton = card.button;
  // The anchor and the pivot are both the top right corner, so the button stays 24 inside it
  // whatever the panel's size.
  UiNode close = card.panel.Child("Close").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-24, -24}).Size({90, 90});
  close.AddImage("UI/HUD/Disc", Color(0.55f, 0.22f, 0.22f, 1));
  close.Child("Label").Stretch().AddText("x", 48)->SetAlignment(TextAnchor::MiddleCenter);
  window->_hideButton = close.AddButton();
  // Centred by hand: (900 - 280) / 2 = 310. A different card width needs a new value. The image
  // starts without a picture.
  window->_buildImage = At(card.panel, "Picture", 310, 160, {280, 280}).AddImage();
  window->_buildName = Label(card.panel, "Building", 50, 460, 800, "", 52, TextAnchor::MiddleCenter, Color::white(), 80);
  window->_rentText = Label(card.panel, "Rent", 50, 560, 800, "", 48, TextAnchor::MiddleCenter, kGold, 70);
  // This fixed caption ends at 660 + 50 = 710, exactly where the owner's name begins.
  Label(card.panel, "OwnerLabel", 50, 660, 800, Localization::Get("RentContract_Owner"), 34, TextAnchor::MiddleCenter, kMuted, 50);
  window->_ownerName = Label(card.panel, "Owner", 50, 710, 800, "", 42, TextAnchor::MiddleCenter, Color::white(), 60);
}
}  // namespace

eng::Template RentCongratulationTemplate() {
  return eng::ui::UiTemplate(RentClientCongratulation::kWindowName, BuildCongratulation);
}
eng::Template RentDeconstructionTemplate() {
  return eng::ui::UiTemplate(RentClientDeconstruction::kWindowName, BuildDeconstruction);
}
eng::Template RentContractTemplate() { return eng::ui::UiTemplate(RentContract::kWindowName, BuildContract); }
