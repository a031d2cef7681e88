// The rent owner screen "UI/ExpandedRentOwner" (a sheet with the point's price, its change buttons and the
// requests or the tenant) and the price pop-up "UI/PopUpChangeRentPriceDialog", at the 1080 x 1920
// reference size.
#include "app/templates/card_builder.h"
#include "app/templates/rent_rows.h"
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "core/ui/swipe_hider.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/vertical_layout_group.h"
#include "screens/pop_up_change_rent_price_dialog.h"
#include "screens/second_expanded_rent_owner.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using namespace sheet_layout;

// A labelled button of the given colour, its top left at (x, top).
eng::ui::Button* SheetButton(UiNode parent, const char* name, float x, float top, eng::Vector2 size, Color color,
                             const std::string& label) {
  // The caption is not handed back, so this suits buttons whose text stays as built. The button
  // component goes on the same node as the image.
  UiNode node = At(parent, name, x, top, size);
  node.AddImage("", color);
  node.Child("Label").Stretch().AddText(label, 40)->SetAlignment(TextAnchor::MiddleCenter);
  return node.AddButton();
}

// The close button at the sheet's top right corner.
eng::ui::Button* CloseButton(UiNode sheet) {
  // The anchor and the pivot are both the top right corner, so the offset of 30 holds for a parent
  // of any size. That lets the full-width sheet and the narrower price card share this helper.
  UiNode close = sheet.Child("Close").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-30, -30}).Size({90, 90});
  close.AddImage("UI/HUD/Disc", Color(0.55f, 0.22f, 0.22f, 1));
  close.Child("Label").Stretch().AddText("x", 48)->SetAlignment(TextAnchor::MiddleCenter);
  return close.AddButton();
}

// Builds the owner's sheet from top to bottom, with the alternatives laid over each other and
// their objects stored in the window, and connects the hider last.
void BuildRentOwner(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* window = root.Add<SecondExpandedRentOwner>();
  window->SetScreenOverlap(true);
  UiNode outside = root.Child("Outside").Stretch();
  outside.AddImage("", Color(0, 0, 0, 0.25f));
  eng::ui::Button* pressOutside = outside.AddButton();

  // Fixed to the bottom edge at full width, with the pivot at the bottom middle. That is where
  // `ShowPoint` stands as well.
  UiNode sheet = root.Child("Sheet").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 1200});
  sheet.AddImage("", kSheet);
  sheet.Child("Handle").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -14}).Size({160, 14}).AddImage("", Color(0.5f, 0.5f, 0.55f, 1));
  window->_hideButton = CloseButton(sheet);
  Label(sheet, "Title", 60, 50, 800, Localization::Get("RentOwner_Title"), 60, TextAnchor::MiddleLeft, kGold, 80);

  UiNode price = At(sheet, "Price", 60, 170, {960, 150});
  price.AddImage("", kRow);
  Label(price, "Label", 30, 20, 400, Localization::Get("RentOwner_DailyRent"), 36, TextAnchor::MiddleLeft, kMuted, 50);
  window->_currentRentText = Label(price, "Value", 30, 70, 400, "", 56, TextAnchor::MiddleLeft, kGold, 70);
  // This block and `EditPrice` below have the same place and size, one for setting a first price
  // and one for changing it. The window gets both objects so that it can show one of them.
  UiNode set = At(price, "SetPrice", 540, 25, {390, 100});
  window->_setPriceObject = set.object();
  // Both buttons go into the same list, this one first, so one handler can serve them. The button
  // fills its block, which means hiding the block hides the button too.
  window->_changeRentButtons.emplace_back(
      SheetButton(set, "Button", 0, 0, {390, 100}, Color(0.24f, 0.7f, 0.35f, 1), Localization::Get("RentOwner_SetPrice")));
  UiNode edit = At(price, "EditPrice", 540, 25, {390, 100});
  window->_editPriceObject = edit.object();
  window->_changeRentButtons.emplace_back(
      SheetButton(edit, "Button", 0, 0, {390, 100}, Color(0.22f, 0.45f, 0.78f, 1), Localization::Get("RentOwner_EditPrice")));

  // Holds the caption and the rows, so switching this one object hides the entire list.
  UiNode requests = At(sheet, "Requests", 60, 360, {960, 760});
  window->_requestsContainer = requests.object();
  Label(requests, "Label", 0, 0, 800, Localization::Get("RentOwner_Requests"), 36, TextAnchor::MiddleLeft, kMuted, 50);
  // The rows stand one under another, centred on their parent, whose width follows their count.
  UiNode rows = requests.Child("Rows").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -70}).Size({0, 680});
  auto* layout = rows.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(14);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  // The group only places the rows and does not resize them. That matters here because the parent
  // starts with a width of 0.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  // The rows' rectangle is stored, not just its transform, so its size can be changed through this
  // field.
  window->_unitsParent = rows.rect();
  window->_defaultUnit = RentOwnerRowTemplate();

  // Starts at the same place as the requests block, so the two should not be shown together.
  UiNode none = At(sheet, "NoRequests", 60, 360, {960, 200});
  none.AddImage("", kRow);
  none.Child("Label").Stretch().AddText(Localization::Get("RentOwner_NoRequests"), 40)->SetAlignment(TextAnchor::MiddleCenter);
  window->_noRequetsContainer = none.object();
  // Hidden at the start, which leaves the requests block as the visible one until the window
  // decides otherwise.
  none.object()->SetActive(false);

  // The points are children of the root, so the sheet's movement does not carry them along. The
  // second is 300 below the bottom edge.
  UiNode showPoint = root.Child("ShowPoint").Anchors({0.5f, 0}, {0.5f, 0}).Size({0, 0});
  UiNode pressPoint = root.Child("PressPoint").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, -300}).Size({0, 0});
  auto* hider = sheet.Add<SwipeHider>();
  // The hider gets the area outside the sheet as its button; the corner button is only stored in
  // the window.
  hider->SetHideButton(pressOutside);
  hider->SetRoot(sheet.object()->transform());
  hider->SetShowPoint(showPoint.object()->transform());
  hider->SetPressPoint(pressPoint.object()->transform());
  window->_hider = hider;
}

// A card with one number field. The card's button saves, so closing without saving needs the
// corner button.
void BuildRentPrice(UiNode root) {
  auto* window = root.Add<PopUpChangeRentPriceDialog>();
  window->SetScreenOverlap(true);
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 720}, Localization::Get("RentPrice_Title"), Localization::Get("RentPrice_Save"));
  window->_saveButton = card.button;
  // The hint does not change, so its pointer is used for the colour and not stored.
  AddCardText(card, Localization::Get("RentPrice_Hint"), 38, 150, 80)->SetColor(Color(0.75f, 0.75f, 0.8f, 1));
  window->_hideButton = CloseButton(card.panel);

  UiNode field = card.panel.Child("Input").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -270}).Size({560, 150});
  field.AddImage("", Color(0.06f, 0.06f, 0.08f, 1));
  auto* input = field.Add<eng::ui::InputField>();
  // Digits only means no sign and no decimal point can be typed. The field can still be empty, so
  // whoever reads it has to handle that.
  input->SetDigitsOnly(true);
  // Stretched over the field and then narrowed by 60, which leaves 500 of the 560 for the digits.
  eng::ui::Text* text = field.Child("Text").Stretch().Size({-60, 0}).AddText("", 64);
  text->SetAlignment(TextAnchor::MiddleCenter);
  // Typed text is shown as it is and not read as markup.
  text->SetRichText(false);
  // The input needs the text it writes to, so the text node is created first.
  input->SetTextComponent(text);
  window->_textInput = input;
}
}  // namespace

eng::Template RentOwnerTemplate() { return eng::ui::UiTemplate(SecondExpandedRentOwner::kWindowName, BuildRentOwner); }
eng::Template RentPriceTemplate() { return eng::ui::UiTemplate(PopUpChangeRentPriceDialog::kWindowName, BuildRentPrice); }
