// "UI/YesNoDialog": a centred card over a dimmed full-screen background, at the 1080 x 1920 reference
// size: title, icon, description and a row of up to three buttons.
#include "app/templates/ui_templates.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

namespace {
using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

// Makes one button of the row and returns the handles the dialog needs to recolour, listen to and
// label it. Image and button sit on the same node, so the whole 290 x 130 area is the target.
YesNoDialog::ActionButton DialogButton(const UiNode& row, const char* name, const char* sprite, Color color) {
  UiNode node = row.Child(name).Size({290, 130});
  YesNoDialog::ActionButton slot;
  slot._buttonImage = node.AddImage(sprite, color);
  slot._button = node.AddButton();
  // The label reads "default" until something writes to it through _labelTextArea.
  eng::ui::Text* label = node.Child("Label").Stretch().AddText("default", 44);
  label->SetAlignment(TextAnchor::MiddleCenter);
  slot._labelTextArea = label;
  return slot;
}

// Adds the YesNoDialog component first, then fills its fields as the nodes are made, so the dialog
// never has to search for its parts by name.
void BuildYesNoDialog(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kDialog);
  auto* dialog = root.Add<YesNoDialog>();

  UiNode background = root.Child("Background").Stretch();
  background.AddImage("UI/Backgrounds/Dim", Color(0, 0, 0, 0.6f));
  // The dimmed area is itself a button, handed to the dialog like the others.
  dialog->_backgroundButton = background.AddButton();

  UiNode panel = root.Child("Panel").Size({940, 980});
  panel.AddImage("UI/Panels/DialogCard", Color(0.13f, 0.12f, 0.15f, 1));

  // The anchors span the panel's width, so the width in Size is a difference: 940 - 80 gives a
  // title 860 wide and 90 high.
  UiNode title = panel.Child("Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -40}).Size({-80, 90});
  eng::ui::Text* titleText = title.AddText("", 64);
  titleText->SetAlignment(TextAnchor::MiddleCenter);
  titleText->SetColor(Color(1, 0.82f, 0.35f, 1));
  dialog->_labelTextArea = titleText;

  UiNode icon = panel.Child("Icon").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -160}).Size({200, 200});
  // The image gets no sprite here; the three paths below give the dialog one for each kind of
  // message.
  dialog->_iconImage = icon.AddImage();
  dialog->_warningSprite = "UI/Icons/Warning";
  dialog->_errorSprite = "UI/Icons/Error";
  dialog->_dialogSprite = "UI/Icons/Dialog";

  // Stretched both ways: 940 - 100 by 980 - 600 leaves a text area of 840 x 380.
  UiNode description = panel.Child("Description").Anchors({0, 0}, {1, 1}).Position({0, -20}).Size({-100, -600});
  eng::ui::Text* descText = description.AddText("", 46);
  descText->SetAlignment(TextAnchor::MiddleCenter);
  dialog->_descTextArea = descText;

  UiNode row = panel.Child("Buttons").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Position({0, 50}).Size({-60, 130});
  auto* layout = row.Add<eng::ui::HorizontalLayoutGroup>();
  // Two buttons with this gap take 290 + 24 + 290 = 604 of the row's 880.
  layout->SetSpacing(24);
  layout->SetChildAlignment(TextAnchor::MiddleCenter);
  dialog->_yesButton = DialogButton(row, "YesButton", "UI/Buttons/Green", Color(0.24f, 0.7f, 0.35f, 1));
  dialog->_noButton = DialogButton(row, "NoButton", "UI/Buttons/Red", Color(0.8f, 0.26f, 0.24f, 1));
  dialog->_okButton = DialogButton(row, "OkButton", "UI/Buttons/Blue", Color(0.22f, 0.5f, 0.86f, 1));
}
}  // namespace

eng::Template YesNoDialogTemplate() { return eng::ui::UiTemplate("YesNoDialog", BuildYesNoDialog); }
