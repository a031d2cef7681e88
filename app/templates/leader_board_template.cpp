// The rating board "UI/LeaderBoard": the top three slots, a column of rows for places 4 to 10 with the gap
// marker and the player's own row, the countdown, the help bubble and the close button.
#include "app/templates/card_builder.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "screens/forpes_unit_pop_up.h"
#include "screens/pop_up_leader_board.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

// Lays out the rating board on the card that BuildCard makes and stores its parts in
// PopUpLeaderBoard. BuildRow is the shared core: Slot uses it for the top three, DefaultRow wraps
// it as a template for the ordinary places, and the player's own row is built with it directly.
// Names, scores and the countdown start empty for the window to fill. The gap marker, the player's
// row and the help bubble are built up front but inactive, so showing them needs no new nodes.
const Color kMuted(0.75f, 0.75f, 0.8f, 1);
// Shared by the rows, the gap marker and their column. The offsets inside BuildRow are fixed and
// end at 670 + 170 = 840, so a narrower row needs new offsets as well.
constexpr float kRowWidth = 860;

// Styles text on a node that the caller has already placed, and returns it so that it can be
// stored in a field.
eng::ui::Text* Label(UiNode node, const std::string& text, float size, Color color, TextAnchor alignment) {
  eng::ui::Text* label = node.AddText(text, size);
  label->SetAlignment(alignment);
  label->SetColor(color);
  return label;
}

// A row: the place, the street colour marker (the player's own row only), the name and the score; the whole
// row is the button to the player's street.
void BuildRow(UiNode row, Color tint, float height) {
  row.Size({kRowWidth, height});
  row.AddImage("UI/Panels/Card", tint);
  auto* unit = row.Add<ForpesUnitPopUp>();
  unit->_goToStreetButton = row.AddButton();
  // Makes a column that starts at left and spans the row's full height, since a height of 0 on
  // stretched anchors adds nothing. The same offsets therefore serve rows of 84 and slots of 100.
  auto at = [&row](const char* name, float left, float width) {
    return row.Child(name).Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Position({left, 0}).Size({width, 0});
  };
  unit->_placeTextArea = Label(at("Place", 20, 90), "", 44, Color::white(), TextAnchor::MiddleCenter);
  eng::ui::Image* marker = row.Child("Team").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Position({120, 0}).Size({40, 40})
                               .AddImage("UI/HUD/Disc", Color::white());
  // Disables the image and not its object, so enabling the image again is enough to show the
  // marker.
  marker->SetEnabled(false);
  unit->_teamColorImage = marker;
  unit->_nameTextArea = Label(at("Name", 180, 480), "", 40, Color::white(), TextAnchor::MiddleLeft);
  unit->_scoreTextArea = Label(at("Score", 670, 170), "", 40, Color(1, 0.82f, 0.35f, 1), TextAnchor::MiddleRight);
}

eng::Template DefaultRow() {
  return eng::ui::UiTemplate("ForpesUnit", [](UiNode root) { BuildRow(root, Color(0.2f, 0.19f, 0.24f, 1), 84); });
}

ForpesUnitPopUp* Slot(UiNode panel, const char* name, float top, Color tint) {
  // The distance is given downwards from the panel's top, hence the minus sign. BuildRow sets the
  // size afterwards and returns nothing, so the unit it added is fetched from the object.
  UiNode slot = panel.Child(name).Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -top});
  BuildRow(slot, tint, 100);
  return slot.object()->GetComponent<ForpesUnitPopUp>();
}

void BuildLeaderBoard(UiNode root) {
  auto* window = root.Add<PopUpLeaderBoard>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {980, 1640}, Localization::Get("LeaderBoard_Title"),
                        Localization::Get("LeaderBoard_Close"));
  window->_hideButton = card.button;
  UiNode panel = card.panel;

  UiNode tip = panel.Child("TipButton").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position({30, -36}).Size({90, 90});
  tip.AddImage("UI/HUD/Disc", Color(0.36f, 0.37f, 0.44f, 1));
  window->_toolTipButton = tip.AddButton();
  Label(tip.Child("Label").Stretch(), "?", 50, Color::white(), TextAnchor::MiddleCenter);

  window->_timerTextArea =
      Label(panel.Child("Timer").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -130}).Size({-100, 60}), "", 38, kMuted,
            TextAnchor::MiddleCenter);

  // The slots are 112 apart, a height of 100 and a gap of 12. The third ends at 534, above the
  // column that starts at 560.
  window->_firstPlayerUnit = Slot(panel, "First", 210, Color(0.55f, 0.44f, 0.14f, 1));
  window->_secondPlayerUnit = Slot(panel, "Second", 322, Color(0.42f, 0.43f, 0.47f, 1));
  window->_thirdPlayerUnit = Slot(panel, "Third", 434, Color(0.45f, 0.3f, 0.18f, 1));

  // Seven rows of 84 with gaps of 10 take 648. The gap marker adds 50 and the player's row 94,
  // which makes 792 of the 820 available.
  UiNode rows = panel.Child("Rows").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -560}).Size({kRowWidth, 820});
  auto* layout = rows.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(10);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  window->_unitsParent = rows.object()->transform();
  window->_defaultUnit = DefaultRow();
  // The marker and the player's row are the column's first children, so rows added later come
  // after them unless the order is changed.
  UiNode gap = rows.Child("Gap").Size({kRowWidth, 40});
  Label(gap, "...", 40, kMuted, TextAnchor::MiddleCenter);
  gap.object()->SetActive(false);
  window->_gapeTrans = gap.object()->transform();
  UiNode own = rows.Child("Own");
  BuildRow(own, Color(0.18f, 0.36f, 0.24f, 1), 84);
  window->_playerUnit = own.object()->GetComponent<ForpesUnitPopUp>();
  own.object()->SetActive(false);

  // Created last so that it lies over the timer and the top slots. The whole bubble is its own
  // hide button.
  UiNode bubble = panel.Child("Tip").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -130}).Size({880, 420});
  bubble.AddImage("UI/Panels/Card", Color(0.08f, 0.08f, 0.1f, 0.97f));
  Label(bubble.Child("Text").Stretch().Size({-60, -60}), Localization::Get("LeaderBoard_Tip"), 38, Color::white(), TextAnchor::MiddleCenter);
  window->_toolTipHideButton = bubble.AddButton();
  window->_toolTipGO = bubble.object();
  bubble.object()->SetActive(false);
}
}  // namespace

eng::Template LeaderBoardTemplate() { return eng::ui::UiTemplate(PopUpLeaderBoard::kWindowName, BuildLeaderBoard); }
