// The neighbour screen "UI/NeighbourBuildingInfo": a sheet with the building type and owner, the partner and
// stopped marks, dwellers and next level, produced and needed perk rows and the attack button, at the
// 1080 x 1920 reference size.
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
#include "hud/main_neighbour_hud.h"
#include "hud/negative_perk_neighbour.h"
#include "hud/positive_perk_neighbour.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

using namespace sheet_layout;

// A tag at the right end of a row, with a short label.
eng::GameObject* Tag(UiNode row, const char* name, Color color, const std::string& text) {
  // Anchored to the row's right edge at half height, so tags placed in one row land on the same
  // rectangle. In a 900 wide row that is x 636 to 886.
  UiNode node = row.Child(name).Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Position({-14, 0}).Size({250, 64});
  node.AddImage("", color);
  node.Child("Label").Stretch().AddText(text, 30)->SetAlignment(TextAnchor::MiddleCenter);
  return node.object();
}

// Template of one produced-perk row. Texts and icon start empty and are reached through the
// component's fields. The width of 900 equals that of the list the rows go into.
eng::Template PositiveRow() {
  return eng::ui::UiTemplate("PositivePerkNeighbour", [](UiNode root) {
    root.Size({900, 96});
    root.AddImage("", kRow);
    auto* row = root.Add<PositivePerkNeighbour>();
    row->_iconImage = root.Child("Perk").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Position({12, 0}).Size({76, 76}).AddImage();
    row->_perkNameTextArea = Label(root, "Name", 104, 16, 340, "", 40);
    row->_countTextArea = Label(root, "Count", 440, 16, 180, "", 40, TextAnchor::MiddleRight);
    // The three tags of this row cover one another exactly, so one at most should be active at a
    // time. They start at 636, 16 units after the end of the count at 440 + 180 = 620.
    row->_allianceGO = Tag(root, "Alliance", Color(0.3f, 0.62f, 0.38f, 1), Localization::Get("Neighbour_Alliance"));
    row->_badAllianceGO = Tag(root, "BadAlliance", Color(0.85f, 0.5f, 0.15f, 1), Localization::Get("Neighbour_BadAlliance"));
    row->_fullWarehouseGO = Tag(root, "Full", Color(0.75f, 0.25f, 0.22f, 1), Localization::Get("Neighbour_Full"));
  });
}

eng::Template NegativeRow() {
  return eng::ui::UiTemplate("NegativePerkNeighbour", [](UiNode root) {
    root.Size({900, 96});
    root.AddImage("", kRow);
    auto* row = root.Add<NegativePerkNeighbour>();
    row->_iconImage = root.Child("Perk").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Position({12, 0}).Size({76, 76}).AddImage();
    // A needed perk shows no count, so the name may be 100 units wider than in the produced row;
    // it ends at 544, clear of the tag at 636.
    row->_perkNameTextArea = Label(root, "Name", 104, 16, 440, "", 40);
    row->_noAllianceGO = Tag(root, "NoAlliance", Color(0.75f, 0.25f, 0.22f, 1), Localization::Get("Neighbour_NoSupplier"));
  });
}

void BuildNeighbour(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* window = root.Add<MainNeighbourHUD>();
  window->SetScreenOverlap(true);
  // A dimmed, full-screen button created before the sheet, so the sheet lies over it and taps
  // beside the sheet reach it. It is this screen's close button and is handed to the hider at the
  // end.
  UiNode outside = root.Child("Outside").Stretch();
  outside.AddImage("", Color(0, 0, 0, 0.25f));
  eng::ui::Button* close = outside.AddButton();

  // Pinned to the bottom edge over the full width. At 1920 high, a sheet of 1260 leaves 660 units
  // above it for the closing tap.
  UiNode sheet = root.Child("Sheet").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 1260});
  sheet.AddImage("", kSheet);
  sheet.Child("Handle").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -14}).Size({160, 14}).AddImage("", Color(0.5f, 0.5f, 0.55f, 1));

  window->_headerInfo._ownerImage = At(sheet, "Owner", 40, 50, {130, 130}).AddImage("UI/HUD/Avatar");
  window->_headerInfo._buildNameTextArea = Label(sheet, "Name", 200, 50, 600, "", 60, TextAnchor::MiddleLeft, kGold, 70);
  window->_headerInfo._ownerNameTextArea = Label(sheet, "OwnerName", 200, 120, 600, "", 40, TextAnchor::MiddleLeft, kMuted);
  // The lambda is called on the spot; it keeps the helper node out of the function's scope and
  // yields just the button.
  window->_attackButton = [&] {
    UiNode node = At(sheet, "Attack", 820, 60, {220, 110});
    node.AddImage("", Color(0.75f, 0.25f, 0.22f, 1));
    node.Child("Label").Stretch().AddText(Localization::Get("Neighbour_Attack"), 40)->SetAlignment(TextAnchor::MiddleCenter);
    return node.AddButton();
  }();

  // The two marks stand side by side, x 40 to 520 and 560 to 1040, and the window gets each one's
  // root object, so they can be shown independently, caption included.
  UiNode partner = At(sheet, "Partner", 40, 200, {480, 64});
  partner.AddImage("", Color(0.3f, 0.62f, 0.38f, 1));
  partner.Child("Label").Stretch().AddText(Localization::Get("Neighbour_Partner"), 34)->SetAlignment(TextAnchor::MiddleCenter);
  window->_businessPartnerInfo._businessPartnerRootGO = partner.object();
  UiNode stopped = At(sheet, "Stopped", 560, 200, {480, 64});
  stopped.AddImage("", Color(0.75f, 0.25f, 0.22f, 1));
  stopped.Child("Label").Stretch().AddText(Localization::Get("Neighbour_Stopped"), 34)->SetAlignment(TextAnchor::MiddleCenter);
  window->_businessPartnerInfo._productionIsStoppedRootGO = stopped.object();

  UiNode info = At(sheet, "BuildInfo", 40, 290, {1000, 150});
  info.AddImage("", kRow);
  Label(info, "DwellersLabel", 24, 10, 400, Localization::Get("PerkingHUD_Dwellers"), 34, TextAnchor::MiddleLeft, kMuted, 50);
  window->_buildInfo._dwellersCapacityTextArea = Label(info, "Dwellers", 24, 56, 400, "", 48);
  // Builds a slider for display. Both calls use the same rectangle, so the good and bad bars lie
  // on top of each other, with the bad one added second.
  auto bar = [&](const char* name, Color color) {
    UiNode track = At(info, name, 24, 116, {640, 24});
    track.AddImage("", Color(0.08f, 0.08f, 0.1f, 1));
    UiNode fill = track.Child("Fill").Stretch();
    fill.AddImage("", color);
    auto* slider = track.Add<eng::ui::Slider>();
    slider->SetFillRect(fill.rect());
    // Stops the player from dragging the value; the bar changes through code alone.
    slider->SetInteractable(false);
    return slider;
  };
  window->_buildInfo._goodSlider = bar("Good", Color(0.36f, 0.8f, 0.42f, 1));
  window->_buildInfo._badSlider = bar("Bad", Color(0.85f, 0.22f, 0.2f, 1));
  Label(info, "LevelLabel", 700, 10, 280, Localization::Get("Neighbour_NextLevel"), 34, TextAnchor::MiddleCenter, kMuted, 50);
  window->_buildInfo._nextBuildLevelValueTextArea = Label(info, "Level", 700, 56, 280, "", 64, TextAnchor::MiddleCenter, kGold, 80);

  // Adds a title with an empty column 54 units below it and returns the column's transform as the
  // parent for rows. Three rows of 96 with two gaps of 10 take 308 of its 320 height. The produced
  // column ends at 470 + 54 + 320 = 844, just before the next title at 850.
  auto list = [&](const char* name, float top, const std::string& title) {
    Label(sheet, (std::string(name) + "Title").c_str(), 60, top, 600, title, 34, TextAnchor::MiddleLeft, kMuted, 50);
    UiNode rows = At(sheet, name, 90, top + 54, {900, 320});
    auto* layout = rows.Add<eng::ui::VerticalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    return rows.object()->transform();
  };
  window->_perksInfo._positiveParent = list("Produced", 470, Localization::Get("PerkingHUD_Produced"));
  // Just the template is stored here; the column stays empty until rows are created from it.
  window->_perksInfo._defaultPositivePerkGO = PositiveRow();
  window->_perksInfo._negativeParent = list("Needed", 850, Localization::Get("PerkingHUD_Needed"));
  window->_perksInfo._defaultNegativePerkGO = NegativeRow();

  // Both points are children of the root, not of the sheet, so they stay in place while the sheet
  // moves. The show point shares the sheet's bottom-centre anchor, and the press point lies 300
  // units below the screen's bottom edge.
  UiNode showPoint = root.Child("ShowPoint").Anchors({0.5f, 0}, {0.5f, 0}).Size({0, 0});
  UiNode pressPoint = root.Child("PressPoint").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, -300}).Size({0, 0});
  auto* hider = sheet.Add<SwipeHider>();
  hider->SetHideButton(close);
  // The hider sits on the sheet and also moves it, so its root is the sheet's own transform rather
  // than the screen's root; the dimmed background therefore does not travel along.
  hider->SetRoot(sheet.object()->transform());
  hider->SetShowPoint(showPoint.object()->transform());
  hider->SetPressPoint(pressPoint.object()->transform());
  window->_hider = hider;
}
}  // namespace

eng::Template NeighbourBuildingTemplate() { return eng::ui::UiTemplate("NeighbourBuildingInfo", BuildNeighbour); }
