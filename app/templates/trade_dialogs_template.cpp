// The perk trade pop-ups at the 1080 x 1920 reference size: the purchase "UI/PurchaseDialog" with its offer
// rows, the purchase confirmation "UI/PurchaseSuccessPopUp", the sale "UI/SellingDialog" and the alliance
// confirmation "UI/CreateAllianceDialog".
#include "app/templates/card_builder.h"
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "hud/buy_products_unit.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "hud/pop_up_perk_purchase_dialog.h"
#include "hud/pop_up_perk_sell_dialog.h"
#include "hud/pop_up_purchase_success.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

using namespace sheet_layout;

// Grey for the secondary buttons, close, plus and minus. The main button of each dialog comes from
// the card.
const Color kButton(0.3f, 0.3f, 0.38f, 1);

// Makes a plain coloured button with a centred label over its whole area, and returns the button
// so that the caller can store it in its window. What a tap does is left to the window.
eng::ui::Button* Flat(UiNode parent, const char* name, float x, float top, eng::Vector2 size, Color color,
                      const std::string& text, float fontSize = 44) {
  UiNode node = At(parent, name, x, top, size);
  node.AddImage("", color);
  eng::ui::Button* button = node.AddButton();
  node.Child("Label").Stretch().AddText(text, fontSize)->SetAlignment(TextAnchor::MiddleCenter);
  return button;
}

// A horizontal slider 40 tall whose gold fill stretches over the track until the slider sizes it.
// Range, value and listeners are not set here, so the window has to supply them.
eng::ui::Slider* Track(UiNode parent, float x, float top, float width) {
  UiNode track = At(parent, "Slider", x, top, {width, 40});
  track.AddImage("", Color(0.1f, 0.1f, 0.12f, 1));
  UiNode fill = track.Child("Fill").Stretch();
  fill.AddImage("", kGold);
  auto* slider = track.Add<eng::ui::Slider>();
  slider->SetFillRect(fill.rect());
  return slider;
}

// A group: an empty node covering a band of the card.
UiNode Group(UiNode panel, const char* name, float top, float height) { return At(panel, name, 0, top, {980, height}); }

// One offer in the purchase window. The button is on the root, so the whole 200 x 230 tile takes
// the tap.
eng::Template OfferRow() {
  return eng::ui::UiTemplate("BuyProductsUnit", [](UiNode root) {
    root.Size({200, 230});
    root.AddImage("", kRow);
    auto* row = root.Add<BuyProductsUnit>();
    row->_selectButton = root.AddButton();
    // The frame is added before the picture and the texts, so its translucent gold lies beneath
    // them. It starts inactive and marks the tile once the row component switches it on.
    UiNode frame = root.Child("Selector").Stretch();
    frame.AddImage("", Color(1, 0.82f, 0.35f, 0.35f));
    row->_selectorGO = frame.object();
    frame.object()->SetActive(false);
    row->_mainImage = At(root, "Perk", 50, 15, {100, 100}).AddImage();
    row->_countTextArea = Label(root, "Count", 0, 120, 200, "", 44, TextAnchor::MiddleCenter, Color::white(), 50);
    row->_costTextArea = Label(root, "Cost", 0, 170, 200, "", 36, TextAnchor::MiddleCenter, kGold, 50);
  });
}

// Lays the window out in bands, each a group whose object the window holds, so a whole band can be
// shown or hidden at once. The card's button gets an empty text because its label is used for the
// cost.
void BuildPurchase(UiNode root) {
  auto* window = root.Add<PopUpPerkPurchaseDialog>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {980, 1300}, Localization::Get("PurchaseDialog_Title"), "");
  UiNode panel = card.panel;
  window->_buyButton = card.button;
  window->_hideButton = Flat(panel, "Close", 870, 30, {90, 90}, kButton, "x");
  Label(panel, "RequiredLabel", 60, 150, 500, Localization::Get("PurchaseDialog_Required"), 36, TextAnchor::MiddleLeft, kMuted);
  window->_requiredText = Label(panel, "Required", 560, 150, 360, "", 48, TextAnchor::MiddleRight);

  UiNode products = Group(panel, "Products", 240, 250);
  window->_productsGroup = products.object();
  // The strip is sized for four tiles of 200 with gaps of 20: 4 * 200 + 3 * 20 = 860.
  UiNode rows = At(products, "Rows", 60, 0, {860, 240});
  auto* layout = rows.Add<eng::ui::HorizontalLayoutGroup>();
  layout->SetSpacing(20);
  layout->SetChildAlignment(TextAnchor::MiddleLeft);
  window->_productsParent = rows.object()->transform();
  window->_defaultProductUnitGO = OfferRow();

  UiNode description = Group(panel, "Description", 500, 70);
  window->_descriptionGroup = description.object();
  Label(description, "Text", 60, 0, 860, Localization::Get("PurchaseDialog_Description"), 34, TextAnchor::MiddleCenter, kMuted);

  // The bands follow one another without overlap: products 240 to 490, description 500 to 570,
  // slider 590 to 890 and the money notice from 920.
  UiNode slider = Group(panel, "SliderGroup", 590, 300);
  window->_sliderGroup = slider.object();
  window->_currentText = Label(slider, "Current", 340, 0, 300, "", 64, TextAnchor::MiddleCenter, kGold, 80);
  window->_lessButton = Flat(slider, "Less", 40, 100, {120, 120}, kButton, "-", 70);
  window->_moreButton = Flat(slider, "More", 820, 100, {120, 120}, kButton, "+", 70);
  // The track runs from 200 to 780, 40 clear of the minus button ending at 160 and of the plus
  // button starting at 820. Buttons and track share a centre line at 160: 100 + 60 and 140 + 20.
  window->_slider = Track(slider, 200, 140, 580);
  // The limits sit under the ends of the track: this one starts at 200 and is aligned left, the
  // other ends at 780 and is aligned right.
  window->_minText = Label(slider, "Min", 200, 200, 200, "", 36, TextAnchor::MiddleLeft, kMuted);
  window->_maxText = Label(slider, "Max", 580, 200, 200, "", 36, TextAnchor::MiddleRight, kMuted);

  // The bottom button carries the cost on its label.
  window->_buyButtonGroup = card.button->gameObject();
  // The cost text is found by the child name "Label", so renaming that child in the card leaves
  // _costText null.
  eng::Transform* buyLabel = card.button->gameObject()->transform()->Find("Label");
  window->_costText = buyLabel ? buyLabel->gameObject()->GetComponent<eng::ui::Text>() : nullptr;
  UiNode money = Group(panel, "NotEnoughMoney", 920, 60);
  window->_notEnoughMoneyGroup = money.object();
  Label(money, "Text", 60, 0, 860, Localization::Get("PurchaseDialog_NotEnoughMoney"), 36, TextAnchor::MiddleCenter,
        Color(0.95f, 0.4f, 0.35f, 1), 60);
  // The window keeps the object, so a group that starts inactive can still be switched on later.
  money.object()->SetActive(false);

  // This message and the next cover the same band, 400 to 600, which cuts across the products, the
  // description and the top of the slider group. They are readable only one at a time and with
  // those groups hidden.
  UiNode none = Group(panel, "NoProducts", 400, 200);
  window->_noProductsGroup = none.object();
  Label(none, "Text", 60, 0, 860, Localization::Get("PurchaseDialog_NoProducts"), 42, TextAnchor::MiddleCenter, kMuted, 200);
  none.object()->SetActive(false);
  UiNode nothing = Group(panel, "NothingRequired", 400, 200);
  window->_nothingRequiredGroup = nothing.object();
  Label(nothing, "Text", 60, 0, 860, Localization::Get("PurchaseDialog_NothingRequired"), 42, TextAnchor::MiddleCenter, kMuted, 200);
  nothing.object()->SetActive(false);
}

// All texts here are fixed when the window is built. The card's single button is stored as the
// hide button, so confirming and closing are the same tap.
void BuildPurchaseSuccess(UiNode root) {
  auto* window = root.Add<PopUpPurchaseSuccess>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 600}, Localization::Get("PurchaseSuccess_Title"),
                        Localization::Get("PurchaseSuccess_Ok"));
  AddCardText(card, Localization::Get("PurchaseSuccess_Text"), 40, 160, 200);
  window->_hideButton = card.button;
}

// Unlike the purchase window this one has no groups to switch: amount, slider and prices are
// placed straight on the card.
void BuildSelling(UiNode root) {
  auto* window = root.Add<PopUpPerkSellDialog>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {980, 900}, Localization::Get("SellingDialog_Title"),
                        Localization::Get("SellingDialog_Sell"));
  UiNode panel = card.panel;
  window->_sellButton = card.button;
  window->_hideButton = Flat(panel, "Close", 870, 30, {90, 90}, kButton, "x");
  // The long title on one line left of the close button.
  eng::ui::RectTransform* title = card.title->rectTransform();
  // With the pivot in the top left corner, the position below is that of the title's corner, 40 in
  // and 40 down.
  title->SetPivot({0, 1});
  title->SetAnchoredPosition({40, -40});
  // The size is relative to the anchors: with the title stretched over the 980 card, -(40 + 980 -
  // 850) = -170 gives a width of 810. The title then runs from 40 to 850, 20 short of the close
  // button at 870.
  title->SetSizeDelta({-(40 + 980 - 850), 90});
  card.title->SetFontSize(48);
  // From here to the limits the layout repeats the slider group of the purchase window with 160
  // added to every top, for example 100 + 160 = 260 for the buttons and 140 + 160 = 300 for the
  // track.
  window->_currentText = Label(panel, "Current", 340, 160, 300, "", 64, TextAnchor::MiddleCenter, kGold, 80);
  window->_reduceButton = Flat(panel, "Reduce", 40, 260, {120, 120}, kButton, "-", 70);
  window->_addButton = Flat(panel, "Add", 820, 260, {120, 120}, kButton, "+", 70);
  window->_slider = Track(panel, 200, 300, 580);
  window->_minText = Label(panel, "Min", 200, 360, 200, "", 36, TextAnchor::MiddleLeft, kMuted);
  window->_maxText = Label(panel, "Max", 580, 360, 200, "", 36, TextAnchor::MiddleRight, kMuted);
  // Captions run from 60 to 460 and values from 500 to 920, so both sides keep a margin of 60 on
  // the 980 card. Only the values are handed to the window.
  Label(panel, "OneLabel", 60, 460, 400, Localization::Get("SellingDialog_One"), 36, TextAnchor::MiddleLeft, kMuted);
  window->_priceForOneText = Label(panel, "One", 500, 460, 420, "", 44, TextAnchor::MiddleRight);
  Label(panel, "AllLabel", 60, 540, 400, Localization::Get("SellingDialog_All"), 36, TextAnchor::MiddleLeft, kMuted);
  window->_priceForAllText = Label(panel, "All", 500, 540, 420, "", 52, TextAnchor::MiddleRight, kGold);
}

// Builds the alliance card from the top down: the two perk pictures, four lines of terms, the
// speed box, and the cost on the card's button.
void BuildCreateAlliance(UiNode root) {
  auto* window = root.Add<PopUpCreateAllianceDialog>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {980, 1100}, Localization::Get("CreateAllianceDialog_Title"), "");
  UiNode panel = card.panel;
  window->_allianceButton = card.button;
  // Found by name as in the purchase window, and null in the same way when the card's button has
  // no child called "Label".
  eng::Transform* buttonLabel = card.button->gameObject()->transform()->Find("Label");
  window->_costText = buttonLabel ? buttonLabel->gameObject()->GetComponent<eng::ui::Text>() : nullptr;
  window->_hideButton = Flat(panel, "Close", 870, 30, {90, 90}, kButton, "x");
  // The pictures are placed evenly about the card's middle at 490: this one covers 200 to 350, the
  // supplier's 630 to 780, and the arrow between them is centred on 400 + 90 = 490.
  window->_needImage = At(panel, "Need", 200, 150, {150, 150}).AddImage();
  Label(panel, "Arrow", 400, 150, 180, ">", 80, TextAnchor::MiddleCenter, kMuted, 150);
  window->_supplierImage = At(panel, "Supplier", 630, 150, {150, 150}).AddImage();
  // Adds a fixed caption and an empty value on one line and returns the value for the window to
  // fill. The joined caption name is a temporary that lives until the Label call ends, so passing
  // its c_str() is valid for the call.
  auto row = [&](const char* name, float top, const std::string& label) {
    Label(panel, (std::string(name) + "Label").c_str(), 60, top, 520, label, 36, TextAnchor::MiddleLeft, kMuted);
    return Label(panel, name, 600, top, 320, "", 44, TextAnchor::MiddleRight);
  };
  // The lines are 70 apart, from 340 to 550, and the speed box follows at 630. A fifth line would
  // need the box moved down.
  window->_requiredQuantityText = row("Required", 340, Localization::Get("CreateAllianceDialog_Required"));
  window->_amountText = row("Amount", 410, Localization::Get("CreateAllianceDialog_Amount"));
  window->_onePriceText = row("OnePrice", 480, Localization::Get("CreateAllianceDialog_OnePrice"));
  window->_totalPerDayText = row("TotalPerDay", 550, Localization::Get("CreateAllianceDialog_TotalPerDay"));
  // The speed test on a light box: its texts turn from black to red when the supplier is too slow.
  UiNode speed = At(panel, "SpeedTest", 40, 630, {900, 250});
  speed.AddImage("", Color(0.88f, 0.88f, 0.9f, 1));
  const Color dark(0.15f, 0.15f, 0.18f, 1);
  Label(speed, "NeedPeriodLabel", 20, 10, 520, Localization::Get("CreateAllianceDialog_NeedPeriod"), 36, TextAnchor::MiddleLeft, dark);
  window->_needPeriodText = Label(speed, "NeedPeriod", 560, 10, 320, "", 44, TextAnchor::MiddleRight, dark);
  // Here the caption is handed to the window along with its value, while the caption of the need
  // period above stays fixed.
  window->_purchaseLabel = Label(speed, "PurchaseLabel", 20, 80, 520, Localization::Get("CreateAllianceDialog_Purchase"), 36);
  window->_purchaseValue = Label(speed, "Purchase", 560, 80, 320, "", 44, TextAnchor::MiddleRight);
  // Starts empty and spans the box's width, ending at 150 + 90 = 240 of its 250 height.
  window->_problemText = Label(speed, "Problem", 20, 150, 860, "", 36, TextAnchor::MiddleCenter, dark, 90);
}
}  // namespace

// These four only pair a root name with its build function. The functions stay private to this
// file, so other code reaches the dialogs through these templates.
eng::Template PurchaseDialogTemplate() { return eng::ui::UiTemplate("PurchaseDialog", BuildPurchase); }
eng::Template PurchaseSuccessTemplate() { return eng::ui::UiTemplate("PurchaseSuccessPopUp", BuildPurchaseSuccess); }
eng::Template SellingDialogTemplate() { return eng::ui::UiTemplate("SellingDialog", BuildSelling); }
eng::Template CreateAllianceDialogTemplate() { return eng::ui::UiTemplate("CreateAllianceDialog", BuildCreateAlliance); }
