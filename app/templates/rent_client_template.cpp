// The rent client screen "UI/ExpandedRentClient": a sheet with the point's price or the no-price mark, the
// can-build hint and a strip of building cards that scrolls sideways, at the 1080 x 1920 reference size.
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "core/ui/swipe_hider.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "screens/rent_request_unit_client.h"
#include "screens/second_expanded_rent_client.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using namespace sheet_layout;

// Builds the sheet a client sees for a rent point. `BuildRentClient` adds the window component,
// lays out the price, the notices and the scrolling strip, and stores each part in the window's
// fields; `ClientCard` is the template the window keeps for the cards. The card width and gap feed
// both the strip's layout and the step given to the window, so the two agree. A press outside and
// the close button both lead to the same `SwipeHider`.
constexpr float kCardWidth = 380;
constexpr float kCardGap = 20;  // with the card, the window's 400 a row

// One building card, 380 by 560. The widths inside are taken from `kCardWidth`, but the picture's
// place is not: 60 centres 260 in 380 and has to be changed with the card.
eng::Template ClientCard() {
  return eng::ui::UiTemplate("RentRequestUnitClient", [](UiNode root) {
    root.Size({kCardWidth, 560});
    root.AddImage("", kRow);
    auto* row = root.Add<RentRequestUnitClient>();
    row->_buildingImage = At(root, "Picture", 60, 30, {260, 260}).AddImage();
    row->_buildingname = Label(root, "Name", 20, 310, kCardWidth - 40, "", 42, TextAnchor::MiddleCenter, Color::white(), 70);
    // The button and the "in process" label below share the top and height, and the label is 20
    // wider on each side, so it covers the button while it is shown.
    UiNode button = At(root, "Apply", 40, 420, {kCardWidth - 80, 110});
    button.AddImage("", Color(0.24f, 0.7f, 0.35f, 1));
    row->_applyButton = button.AddButton();
    row->_buttonText = button.Child("Label").Stretch().AddText("", 42);
    row->_buttonText->SetAlignment(TextAnchor::MiddleCenter);
    UiNode waiting = At(root, "InProcess", 20, 420, {kCardWidth - 40, 110});
    waiting.AddImage("", Color(0.3f, 0.3f, 0.36f, 1));
    waiting.Child("Label").Stretch().AddText(Localization::Get("RentClient_InProcess"), 36)->SetAlignment(TextAnchor::MiddleCenter);
    // The object is kept, not the text, so the background and its caption are switched together.
    row->_inProcessLabel = waiting.object();
  });
}

// Lays the sheet over a dimmed area that works as a button, then connects the hider once the
// sheet, the points and both buttons exist.
void BuildRentClient(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* window = root.Add<SecondExpandedRentClient>();
  window->SetScreenOverlap(true);
  // The distance from one card's left edge to the next: 380 + 20 = 400. It has to match the
  // spacing set on the layout group below.
  window->_defaultUnitScale = kCardWidth + kCardGap;
  UiNode outside = root.Child("Outside").Stretch();
  outside.AddImage("", Color(0, 0, 0, 0.25f));
  eng::ui::Button* pressOutside = outside.AddButton();

  // Fixed to the bottom edge at full width, 1060 tall. The pivot is at the bottom middle, the same
  // place as `ShowPoint`, so the sheet rests on the edge when it is at that point.
  UiNode sheet = root.Child("Sheet").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 1060});
  sheet.AddImage("", kSheet);
  sheet.Child("Handle").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -14}).Size({160, 14}).AddImage("", Color(0.5f, 0.5f, 0.55f, 1));
  // The template's close button: it closes the sheet as a press outside does.
  UiNode close = sheet.Child("Close").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-30, -30}).Size({90, 90});
  close.AddImage("UI/HUD/Disc", Color(0.55f, 0.22f, 0.22f, 1));
  close.Child("Label").Stretch().AddText("x", 48)->SetAlignment(TextAnchor::MiddleCenter);
  window->_hideButton = close.AddButton();
  Label(sheet, "Title", 60, 50, 800, Localization::Get("RentClient_Title"), 60, TextAnchor::MiddleLeft, kGold, 80);

  UiNode price = At(sheet, "Price", 60, 170, {960, 130});
  price.AddImage("", kRow);
  Label(price, "Label", 30, 35, 400, Localization::Get("RentClient_DailyRent"), 40, TextAnchor::MiddleLeft, kMuted, 60);
  window->_currentRentaText = Label(price, "Value", 500, 30, 430, "", 56, TextAnchor::MiddleRight, kGold, 70);
  window->_rentaPriceContainer = price.object();

  // Starts at the same place as the price block, as its alternative; showing both would lay one
  // over the other.
  UiNode noPrice = At(sheet, "NoPrice", 60, 170, {960, 200});
  noPrice.AddImage("", kRow);
  noPrice.Child("Label").Stretch().AddText(Localization::Get("RentClient_NoPrice"), 42)->SetAlignment(TextAnchor::MiddleCenter);
  window->_nanRenta = noPrice.object();

  window->_hereUCanBuild = Label(sheet, "HereUCanBuild", 60, 330, 960, Localization::Get("RentClient_HereUCanBuild"), 38,
                                 TextAnchor::MiddleLeft, kMuted, 60)->gameObject();

  UiNode list = At(sheet, "List", 0, 410, {1080, 600});
  window->_listContainer = list.object();
  // This node is both the viewport and the drag area. Its image is fully transparent but still
  // gives the node something to be touched.
  UiNode view = list.Child("View").Stretch();
  view.AddImage("", Color(0, 0, 0, 0));  // catches the drags between cards
  auto* scroll = view.Add<eng::ui::ScrollRect>();
  scroll->SetVertical(false);
  // Fixed to the view's left edge with the pivot on that side, so a width set later grows to the
  // right. It is 0 here. The offset of one gap keeps the first card off the edge.
  UiNode cards = view.Child("Cards").Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Position({kCardGap, 0}).Size({0, 0});
  auto* layout = cards.Add<eng::ui::HorizontalLayoutGroup>();
  layout->SetSpacing(kCardGap);
  layout->SetChildAlignment(TextAnchor::MiddleLeft);
  // With both switched off, the group only places the cards and leaves them their own 380 by 560.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  scroll->SetContent(cards.rect());
  scroll->SetViewport(view.rect());
  window->_unitsParent = cards.rect();
  window->_defaultUnit = ClientCard();

  // Both points belong to the root, so they do not move with the sheet. The press point is 300
  // below the bottom edge.
  UiNode showPoint = root.Child("ShowPoint").Anchors({0.5f, 0}, {0.5f, 0}).Size({0, 0});
  UiNode pressPoint = root.Child("PressPoint").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, -300}).Size({0, 0});
  auto* hider = sheet.Add<SwipeHider>();
  hider->SetHideButton(pressOutside);
  hider->SetRoot(sheet.object()->transform());
  hider->SetShowPoint(showPoint.object()->transform());
  hider->SetPressPoint(pressPoint.object()->transform());
  window->_hider = hider;
  // The hider listens to the outside button only, so the close button raises the same event by
  // hand. The lambda holds a plain pointer to the hider, which sits on the sheet that also
  // contains this button.
  window->_hideButton->onClick.AddListener([hider] { hider->OnPressed.Raise(); });
}
}  // namespace

eng::Template RentClientTemplate() { return eng::ui::UiTemplate(SecondExpandedRentClient::kWindowName, BuildRentClient); }
