// The company name dialog "UI/ChangeNamePopUp": a hint, the text input and the save button.
#include "app/templates/card_builder.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "screens/pop_up_change_name_dialog.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

// On the 720 high card the hint takes 150 to 230 and the input 270 to 420, while the save button,
// placed from the bottom, starts at 520.
void BuildChangeName(UiNode root) {
  auto* window = root.Add<PopUpChangeNameDialog>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 720}, Localization::Get("ChangeNamePopUp_Title"),
                        Localization::Get("ChangeNamePopUp_Save"));
  window->_saveButton = card.button;
  AddCardText(card, Localization::Get("ChangeNamePopUp_Hint"), 38, 150, 80)->SetColor(Color(0.75f, 0.75f, 0.8f, 1));

  UiNode field = card.panel.Child("Input").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -270}).Size({760, 150});
  field.AddImage("", Color(0.06f, 0.06f, 0.08f, 1));
  auto* input = field.Add<eng::ui::InputField>();
  // The typed text is drawn by this child, 30 in from each side of the field. It starts empty, and
  // the field can show its contents only once SetTextComponent has tied the two together.
  eng::ui::Text* text = field.Child("Text").Stretch().Size({-60, 0}).AddText("", 56);
  text->SetAlignment(TextAnchor::MiddleLeft);
  text->SetRichText(false);  // a name shows as typed
  input->SetTextComponent(text);
  window->_textInput = input;
}
}  // namespace

eng::Template ChangeNamePopUpTemplate() {
  return eng::ui::UiTemplate(PopUpChangeNameDialog::kWindowName, BuildChangeName);
}
