// The game menu "UI/MenuUI": the music and sound switches, the graphics settings, the two resets, the social
// link with its hint, and the support mail as the card's button.
#include "app/templates/card_builder.h"
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/pop_up_menu_ui.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using sheet_layout::At;
using sheet_layout::Label;

// 70 + 760 leaves a margin of 70 on the right of the 900 wide card as well. A row step of 130 is a
// 110 high button plus a gap of 20.
constexpr float kLeft = 70, kWidth = 760, kRow = 130;

// The button is returned and the caption is handed out through `text` on request. Null, the
// default, means that the caller has no need to change the caption later; the social button is the
// one that asks for it.
eng::ui::Button* MenuButton(UiNode panel, const char* name, float top, Color color, const std::string& label,
                            eng::ui::Text** text = nullptr) {
  UiNode node = At(panel, name, kLeft, top, {kWidth, 110});
  node.AddImage("", color);
  eng::ui::Text* shown = node.Child("Label").Stretch().AddText(label, 44);
  shown->SetAlignment(TextAnchor::MiddleCenter);
  if (text) *text = shown;
  return node.AddButton();
}

void BuildMenu(UiNode root) {
  auto* window = root.Add<PopUpMenuUI>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 1340}, Localization::Get("MenuUI_Title"),
                        Localization::Get("MenuUI_Support"));
  window->_supportButton = card.button;
  UiNode panel = card.panel;

  // The strings double as node names and as endings of localization keys: "Music" gives the nodes
  // "Music" and "MusicToggle" and the key "MenuUI_Music". Renaming one changes the key too.
  const char* switches[] = {"Music", "Sound"};
  for (int i = 0; i < 2; ++i) {
    const float top = 160 + i * kRow;
    Label(panel, switches[i], kLeft, top, 500, Localization::Get(std::string("MenuUI_") + switches[i]), 48,
          TextAnchor::MiddleLeft, Color::white(), 100);
    // The switch ends flush with the buttons' right edge (70 + 760 - 200 = 630, plus 200 is 830),
    // and the offset of 10 centres its 80 height on the 100 high label. The temporary string lives
    // until the end of the statement, so c_str() stays valid during the call.
    eng::ui::Toggle* toggle = AddCardSwitch(At(panel, (std::string(switches[i]) + "Toggle").c_str(), kLeft + kWidth - 200, top + 10, {200, 80}));
    (i == 0 ? window->_musicToggle : window->_soundToggle) = toggle;
  }
  const Color blue(0.22f, 0.45f, 0.78f, 1), grey(0.3f, 0.3f, 0.36f, 1), red(0.62f, 0.24f, 0.24f, 1);
  // The buttons start 40 below the second switch row, which ends at 290 + 100 = 390.
  window->_graphSettingsButton = MenuButton(panel, "Graphics", 430, blue, Localization::Get("MenuUI_Graphics"));
  window->_softRestartButton = MenuButton(panel, "SoftRestart", 430 + kRow, grey, Localization::Get("MenuUI_SoftRestart"));
  window->_hardRestartButton = MenuButton(panel, "HardRestart", 430 + 2 * kRow, red, Localization::Get("MenuUI_HardRestart"));
  eng::ui::Text* socialText = nullptr;
  // The extra 40 sets the social link apart from the resets: the hard reset ends at 800 and this
  // button starts at 860, a gap of 60 instead of 20. The hint below carries the same 40, so it
  // stays 20 under the button.
  window->_facebookLoginButton =
      MenuButton(panel, "SocialLogin", 430 + 3 * kRow + 40, Color(0.26f, 0.36f, 0.66f, 1), Localization::Get("MenuUI_SocialLogin"), &socialText);
  window->_facebookLoginText = socialText;
  eng::ui::Text* hint = Label(panel, "SocialsHint", kLeft, 430 + 4 * kRow + 40, kWidth, Localization::Get("MenuUI_SocialsHint"), 34,
                              TextAnchor::UpperCenter, sheet_layout::kMuted, 130);
  // Stored as an object rather than a text, so the window can show or hide the hint as a whole.
  window->_socialsLabel = hint->gameObject();

  window->_hideButton = AddCardClose(card);
}
}  // namespace

// The template takes its name from the window class, so the two cannot drift apart.
eng::Template MenuTemplate() { return eng::ui::UiTemplate(PopUpMenuUI::kWindowName, BuildMenu); }
