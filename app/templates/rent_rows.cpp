/*
 * Builds one request row as a template whose builder lays the nodes out from left to right and
 * hands those that change to the RentRequestUnitOwner on the root. The button carries two
 * full-size looks and only the accepting one starts visible, so changing its state means switching
 * objects on and off, not recolouring an image.
 */
#include "app/templates/rent_rows.h"

#include "app/templates/sheet_layout.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "screens/rent_request_unit_owner.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using namespace sheet_layout;

// A look of the row's button: its colour and label, covering the button.
eng::GameObject* ButtonLook(UiNode button, const char* name, Color color, const std::string& label) {
  UiNode look = button.Child(name).Stretch();
  look.AddImage("", color);
  look.Child("Label").Stretch().AddText(label, 38)->SetAlignment(TextAnchor::MiddleCenter);
  return look.object();
}
}  // namespace

eng::Template RentOwnerRowTemplate() {
  return eng::ui::UiTemplate("RentRequestUnitOwner", [](UiNode root) {
    root.Size({920, 150});
    root.AddImage("", kRow);
    auto* row = root.Add<RentRequestUnitOwner>();
    row->_teamColor = At(root, "TeamColor", 0, 0, {16, 150}).AddImage();
    row->_buildingImage = At(root, "Picture", 34, 15, {120, 120}).AddImage();
    // The texts start at 176, right of the picture that ends at 34 + 120 = 154, and end at 616,
    // before the button at 640.
    row->_buildingname = Label(root, "Building", 176, 18, 440, "", 44, TextAnchor::MiddleLeft, Color::white(), 60);
    row->_playerName = Label(root, "Player", 176, 80, 440, "", 34, TextAnchor::MiddleLeft, kMuted, 50);
    UiNode button = At(root, "Apply", 640, 25, {250, 100});
    // The button's own image is fully transparent; the visible colour comes from the look
    // stretched over it.
    button.AddImage("", Color(0, 0, 0, 0));
    row->_applyButton = button.AddButton();
    row->_catalogButtonImage = ButtonLook(button, "Accept", Color(0.24f, 0.7f, 0.35f, 1), Localization::Get("RentOwner_Accept"));
    row->_activeButtonImage = ButtonLook(button, "Evict", Color(0.75f, 0.25f, 0.22f, 1), Localization::Get("RentOwner_Evict"));
    // Both looks fill the same area, so one has to start inactive or they would overlap.
    row->_activeButtonImage->SetActive(false);
  });
}
