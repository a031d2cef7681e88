// "UI/PolicySign": the first-run privacy consent card with its accept button.
#include "app/templates/card_builder.h"
#include "app/templates/ui_templates.h"
#include "core/account/pop_up_policy_sign.h"
#include "engine/text/localization.h"

namespace {
// Puts the consent window on a shared card and gives it the card's button as its accept button; no
// close button is added here.
void BuildPolicySign(eng::ui::UiNode root) {
  auto* window = root.Add<PopUpPolicySign>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {940, 1100}, eng::Localization::Get("PolicySign_Title"),
                        eng::Localization::Get("PolicySign_Accept"));
  // The text runs from 180 down to 900, leaving 200 of the card's height for the button.
  AddCardText(card, eng::Localization::Get("PolicySign_Text"), 42, 180, 720);
  window->_accessButton = card.button;
}
}  // namespace

eng::Template PolicySignTemplate() { return eng::ui::UiTemplate("PolicySign", BuildPolicySign); }
