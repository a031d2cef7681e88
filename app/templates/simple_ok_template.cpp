// The one-line notices "UI/RaidAttackerIntro" and "UI/RaidAttackerLosing": a title, the text, an OK button and
// a close button; the background closes them too.
#include "app/templates/card_builder.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/pop_up_simple_ok.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

// The name is both the template name and the prefix of the title key, as in
// "RaidAttackerIntro_Title"; the OK label is shared. The builder captures it by value, since it
// can run after this function has returned.
eng::Template SimpleOk(const std::string& name) {
  return eng::ui::UiTemplate(name, [name](UiNode root) {
    auto* window = root.Add<PopUpSimpleOk>();
    Card card = BuildCard(root, ui_sorting::kPopUp, {900, 760}, Localization::Get(name + "_Title"), Localization::Get("SimpleOk_Ok"));
    // The text starts empty and is set later through _infoText.
    window->_infoText = AddCardText(card, "", 46, 170, 330);

    UiNode close = card.panel.Child("Close").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-24, -24}).Size({90, 90});
    close.AddImage("UI/HUD/Disc", Color(0.55f, 0.22f, 0.22f, 1));
    eng::ui::Button* closeButton = close.AddButton();
    close.Child("Label").Stretch().AddText("x", 48)->SetAlignment(TextAnchor::MiddleCenter);
    // The card hands out its background as a component, so its object is wrapped in a UiNode again
    // to receive a button.
    eng::ui::Button* background = UiNode(*card.background->gameObject()).AddButton();
    // The window gets all three buttons in one list and need not tell them apart.
    window->_hideButtons = {card.button, closeButton, background};
  });
}
}  // namespace

eng::Template RaidAttackerIntroTemplate() { return SimpleOk("RaidAttackerIntro"); }
eng::Template RaidAttackerLosingTemplate() { return SimpleOk("RaidAttackerLosing"); }
