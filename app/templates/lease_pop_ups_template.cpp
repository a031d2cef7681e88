// The lease pop-ups "UI/PoUpLease", "UI/PopUpLeaseOwner" and "UI/PopUpRentInputRequests": cards with a list
// of rows, at the 1080 x 1920 reference size.
#include "app/templates/card_builder.h"
#include "app/templates/rent_rows.h"
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "screens/po_up_lease.h"
#include "screens/pop_up_lease_owner.h"
#include "screens/pop_up_rent_input_requests.h"
#include "screens/lease_unit.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using namespace sheet_layout;

// Builds the three lease pop-ups, each a card with a scrolling list whose rows the window makes
// from a template. The two lease windows share BuildLeaseList, which differs between them in
// window type and title key and sizes the list for a fixed number of rows. The requests window has
// its own builder, with a total above the list and taller rows. In each case the builder leaves
// the list empty and gives the window the rows' parent and the row template.
constexpr float kLeaseRowHeight = 72;
// Used both as the list's spacing and in the content height, so the two stay in step.
constexpr float kLeaseRowGap = 6;

eng::Template LeaseRow() {
  return eng::ui::UiTemplate("LeaseUnit", [](UiNode root) {
    // The row is filled exactly: 6 above and below parts 60 high makes 72, and the button ends at
    // 510 + 280 = 790 of 800.
    root.Size({800, kLeaseRowHeight});
    root.AddImage("", kRow);
    auto* row = root.Add<LeaseUnit>();
    row->_buildIcon = At(root, "Picture", 12, 6, {60, 60}).AddImage();
    row->_buildNameTextArea = Label(root, "Name", 90, 6, 400, "", 36, TextAnchor::MiddleLeft, Color::white(), 60);
    UiNode button = At(root, "Buy", 510, 6, {280, 60});
    button.AddImage("", Color(0.24f, 0.7f, 0.35f, 1));
    row->_buyButton = button.AddButton();
    // The price is the button's own label, so filling in the cost also captions the button.
    row->_costTextArea = button.Child("Label").Stretch().AddText("", 32);
    row->_costTextArea->SetAlignment(TextAnchor::MiddleCenter);
  });
}

// A vertical list inside the card, between its title and its button, that takes a row of every rentable
// type; its rows' parent.
UiNode List(const Card& card, float height) {
  UiNode view = card.panel.Child("List").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -160}).Size({800, height});
  // Invisible, but it gives drags that begin between the rows something to land on.
  view.AddImage("", Color(0, 0, 0, 0));
  auto* scroll = view.Add<eng::ui::ScrollRect>();
  scroll->SetHorizontal(false);
  // The content has no height yet and nothing here fits it to the rows, so the caller has to set
  // it.
  UiNode rows = view.Child("Rows").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
  auto* layout = rows.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(kLeaseRowGap);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  scroll->SetContent(rows.rect());
  scroll->SetViewport(view.rect());
  return rows;
}

// Window can be any component with the fields _hideButton, _unitsParent and _defaultUnit; the
// names are checked when the template is instantiated.
template <class Window>
void BuildLeaseList(UiNode root, const char* titleKey) {
  auto* window = root.Add<Window>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 1500}, Localization::Get(titleKey), Localization::Get("Lease_Close"));
  window->_hideButton = card.button;
  UiNode rows = List(card, 1100);
  // Room for 14 rows: 14 * 78 = 1092, just inside the view of 1100. More rows need a larger count
  // here, or the last ones fall outside the content.
  rows.Size({0, 14 * (kLeaseRowHeight + kLeaseRowGap)});
  window->_unitsParent = rows.object()->transform();
  window->_defaultUnit = LeaseRow();
}

void BuildInputRequests(UiNode root) {
  auto* window = root.Add<PopUpRentInputRequests>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {1000, 1300}, Localization::Get("RentInputRequests_Title"),
                        Localization::Get("Lease_Close"));
  window->_hideButton = card.button;
  window->_currentRentaText = AddCardText(card, "", 40, 130, 60);
  window->_currentRentaText->SetColor(kGold);
  // The height of 820 shows exactly five rows at the step of 164 set below.
  UiNode view = card.panel.Child("List").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -220}).Size({920, 820});
  view.AddImage("", Color(0, 0, 0, 0));
  auto* scroll = view.Add<eng::ui::ScrollRect>();
  scroll->SetHorizontal(false);
  UiNode rows = view.Child("Rows").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
  auto* layout = rows.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(14);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  scroll->SetContent(rows.rect());
  scroll->SetViewport(view.rect());
  // The content height stays 0 here; the window gets the rect and the step per row, from which a
  // height can be worked out, such as 492 for three rows.
  window->_unitsParent = rows.rect();
  window->_defaultUnit = RentOwnerRowTemplate();
  // Must follow the spacing of 14 and the row template's height if either changes.
  window->_defaultUnitScale = 164;  // a row and the gap under it
}
}  // namespace

eng::Template LeaseTemplate() {
  // The lambda supplies the title key, since a template's builder takes the root alone.
  return eng::ui::UiTemplate(PoUpLease::kWindowName, [](UiNode root) { BuildLeaseList<PoUpLease>(root, "Lease_Title"); });
}
eng::Template LeaseOwnerTemplate() {
  return eng::ui::UiTemplate(PopUpLeaseOwner::kWindowName, [](UiNode root) { BuildLeaseList<PopUpLeaseOwner>(root, "LeaseOwner_Title"); });
}
eng::Template RentInputRequestsTemplate() {
  return eng::ui::UiTemplate(PopUpRentInputRequests::kWindowName, BuildInputRequests);
}
