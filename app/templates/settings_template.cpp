// The graphics settings "UI/SettingsUI": the tier slider over the three tiers with their names, the shadow
// and post-processing switches, and the apply button.
#include "app/templates/card_builder.h"
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "screens/pop_up_settings_ui.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using sheet_layout::At;
using sheet_layout::Label;

// The content runs from 70 to 830, which leaves the same margin of 70 on the right of the card,
// 900 wide.
constexpr float kLeft = 70, kWidth = 760;

void BuildSettings(UiNode root) {
  auto* window = root.Add<PopUpSettingsUI>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {900, 1020}, Localization::Get("SettingsUI_Title"),
                        Localization::Get("SettingsUI_Apply"));
  window->_refreshButton = card.button;
  UiNode panel = card.panel;

  Label(panel, "TierLabel", kLeft, 160, kWidth, Localization::Get("SettingsUI_Tier"), 46, TextAnchor::MiddleLeft,
        Color::white(), 80);
  // The track is inset by 40 on both sides, so it runs from 110 to 790 and the captions of the end
  // tiers have room around its ends.
  constexpr float kTrackLeft = kLeft + 40, kTrackWidth = kWidth - 80;
  UiNode track = At(panel, "Tier", kTrackLeft, 270, {kTrackWidth, 60});
  track.AddImage("", Color(0.06f, 0.06f, 0.08f, 1));
  UiNode fill = track.Child("Fill").Stretch();
  fill.AddImage("", Color(0.22f, 0.45f, 0.78f, 1));
  auto* slider = track.Add<eng::ui::Slider>();
  slider->SetFillRect(fill.rect());
  // The range 0 to 2 follows the order of tiers below. Another tier would need a new maximum, loop
  // count and caption spacing together.
  slider->SetMinValue(0);
  slider->SetMaxValue(2);
  window->_graphSlider = slider;
  // Each string is both the node name and the localization key. The captions are 260 wide and
  // centred on their stops at 110, 450 and 790, hence the 130 taken off.
  const char* tiers[] = {"SettingsUI_Low", "SettingsUI_Medium", "SettingsUI_High"};
  for (int i = 0; i < 3; ++i)
    Label(panel, tiers[i], kTrackLeft + i * (kTrackWidth / 2) - 130, 350, 260, Localization::Get(tiers[i]), 38, TextAnchor::MiddleCenter,
          sheet_layout::kMuted, 60);

  // The order matters: index 0 is stored as the shadow toggle and index 1 as the post-processing
  // one.
  const char* switches[] = {"Shadows", "PostProcessing"};
  for (int i = 0; i < 2; ++i) {
    const float top = 480 + i * 140;
    Label(panel, switches[i], kLeft, top, 520, Localization::Get(std::string("SettingsUI_") + switches[i]), 46,
          TextAnchor::MiddleLeft, Color::white(), 100);
    // The switch ends at 830, the right edge of the content, and the offset of 10 centres its 80
    // units in the row of 100.
    eng::ui::Toggle* toggle = AddCardSwitch(At(panel, (std::string(switches[i]) + "Toggle").c_str(), kLeft + kWidth - 200, top + 10, {200, 80}));
    (i == 0 ? window->_shadowsToggle : window->_postProcessToggle) = toggle;
  }

  window->_hideButton = AddCardClose(card);
}
}  // namespace

eng::Template SettingsTemplate() { return eng::ui::UiTemplate(PopUpSettingsUI::kWindowName, BuildSettings); }
