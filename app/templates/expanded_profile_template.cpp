// The profile panel "UI/ExpandedProfileContainer" (second layer): the avatar and the company name input,
// the street colour button, the level row with the experience slider, the business rating badge, the
// problem building's button and the close button.
#include "app/templates/card_builder.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "screens/second_expanded_player_info.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::Image;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

const Color kGold(1, 0.82f, 0.35f, 1);
const Color kMuted(0.75f, 0.75f, 0.8f, 1);
const Color kTrack(0.24f, 0.23f, 0.28f, 1);

// A node of the card, its top left corner at (left, top) pixels from the card's top left.
UiNode At(UiNode card, const char* name, float left, float top, eng::Vector2 size) {
  // The y axis points up, so top is negated here and callers pass plain distances downwards.
  return card.Child(name).Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position({left, -top}).Size(size);
}

eng::ui::Text* Label(UiNode node, const std::string& text, float size, Color color, TextAnchor alignment) {
  eng::ui::Text* label = node.AddText(text, size);
  label->SetAlignment(alignment);
  label->SetColor(color);
  return label;
}

eng::ui::Button* FlatButton(UiNode node, Color color, const std::string& text) {
  // The colour is a tint over the shared button sprite, so the look depends on both.
  node.AddImage("UI/Buttons/Green", color);
  eng::ui::Button* button = node.AddButton();
  Label(node.Child("Label").Stretch(), text, 40, Color::white(), TextAnchor::MiddleCenter);
  return button;
}

// Takes the window already added to the root and fills its level and experience fields. The discs
// and the slider share one middle line, 625 px down: 560 + 130 / 2 for the discs and 600 + 50 / 2
// for the track. Change the three together.
void BuildLevelRow(UiNode panel, SecondExpandedPlayerInfo* window) {
  Label(At(panel, "LevelCaption", 50, 480, {400, 60}), Localization::Get("ExpandedProfile_Level"), 40, kMuted, TextAnchor::MiddleLeft);
  UiNode level = At(panel, "Level", 50, 560, {130, 130});
  window->_playerLevelBackground = level.AddImage("UI/HUD/Disc", Color::white());
  // The two level texts have similar names: the one ending in InTop is in this left disc, the
  // other in the next-level disc on the right.
  window->_expandedPlayerLevelTextAreaInTop = Label(level.Child("Text").Stretch(), "", 60, Color(0.1f, 0.1f, 0.12f, 1), TextAnchor::MiddleCenter);

  UiNode track = At(panel, "Experience", 240, 600, {510, 50});
  track.AddImage("", kTrack);
  UiNode fill = track.Child("Fill").Stretch();
  // The fill, its handle and the level disc start white, so a colour the window sets on them shows
  // unaltered.
  window->_fillAreaImage = fill.AddImage("", Color::white());
  // The handle is anchored to the middle of the fill's right edge, so it travels with the fill as
  // the slider resizes it; the slider itself is not told about it.
  window->_handleAreaImage =
      fill.Child("Handle").Anchors({1, 0.5f}, {1, 0.5f}).Pivot({0.5f, 0.5f}).Size({70, 70}).AddImage("UI/HUD/Disc", Color::white());
  auto* slider = track.Add<eng::ui::Slider>();
  slider->SetFillRect(fill.rect());
  slider->SetInteractable(false);  // shows the experience, takes no input
  window->_experienceSlider = slider;

  // A second, thin bar 14 px under the slider's track. Both end at x 750, but this one is driven
  // by its fill amount and the slider by resizing its rect, so the window has to update both to
  // keep them in step.
  UiNode filler = At(panel, "Filler", 210, 664, {540, 12});
  filler.AddImage("", kTrack);
  Image* filled = filler.Child("Fill").Stretch().AddImage("", kGold);
  filled->SetType(Image::Type::Filled);
  window->_experienceImageFiller = filled;
  window->_experienceValueTextArea = Label(At(panel, "ExperienceValue", 210, 686, {540, 56}), "", 36, kMuted, TextAnchor::MiddleCenter);

  UiNode next = At(panel, "NextLevel", 780, 560, {130, 130});
  next.AddImage("UI/HUD/Disc", Color(0.36f, 0.37f, 0.44f, 1));
  window->_expandedPlayerLevelTextArea = Label(next.Child("Text").Stretch(), "", 60, Color::white(), TextAnchor::MiddleCenter);
}

void BuildExpandedProfile(UiNode root) {
  auto* window = root.Add<SecondExpandedPlayerInfo>();
  Card card = BuildCard(root, ui_sorting::kSecondLayer, {980, 1420}, Localization::Get("ExpandedProfile_Title"),
                        Localization::Get("ExpandedProfile_Close"));
  window->_hideButton = card.button;
  UiNode panel = card.panel;

  // The button sits on the 240 px gold disc, so the rim reacts to taps as well. The 220 px picture
  // inside leaves a gold ring 10 px wide.
  UiNode avatar = At(panel, "Avatar", 50, 160, {240, 240});
  avatar.AddImage("UI/HUD/Disc", kGold);
  window->_changeAvatarButton = avatar.AddButton();
  window->_avatarImage = avatar.Child("Picture").Size({220, 220}).AddImage("UI/HUD/Avatar");

  UiNode name = At(panel, "Name", 330, 170, {600, 110});
  name.AddImage("", Color(0.06f, 0.06f, 0.08f, 1));
  auto* input = name.Add<eng::ui::InputField>();
  // The text is inset by 20 px at the left and right so that a name does not touch the edges of
  // its box. It is made before the input is told about it, as the field shows what is typed
  // through this component.
  eng::ui::Text* text = Label(name.Child("Text").Stretch().Size({-40, 0}), "", 48, Color::white(), TextAnchor::MiddleLeft);
  text->SetRichText(false);  // a name shows as typed
  input->SetTextComponent(text);
  window->_nameTextArea = input;
  window->_colorChangeButton =
      FlatButton(At(panel, "Color", 330, 300, {600, 100}), Color(0.36f, 0.37f, 0.44f, 1), Localization::Get("ExpandedProfile_Color"));

  BuildLevelRow(panel, window);

  Label(At(panel, "RatingCaption", 50, 800, {600, 120}), Localization::Get("ExpandedProfile_Rating"), 44, Color::white(), TextAnchor::MiddleLeft);
  // Starts with the bad rating's picture until the window sets one. The three names below are the
  // choices it has; there is a colour for good and for bad, but none for the middle rating.
  window->_businessRatingImage = At(panel, "Rating", 780, 800, {120, 120}).AddImage("UI/Profile/RatingBad");
  window->_goodBR = "UI/Profile/RatingGood";
  window->_middleBR = "UI/Profile/RatingMiddle";
  window->_badBR = "UI/Profile/RatingBad";
  window->_goodColor = Color(0.36f, 0.8f, 0.42f, 1);
  window->_badColor = Color(0.9f, 0.35f, 0.3f, 1);

  UiNode problem = At(panel, "Problem", 50, 980, {880, 120});
  // The window gets the button, which is a child filling the "Problem" node. Hiding the button's
  // object therefore leaves an empty node in place and moves nothing else on the card.
  window->_dynamicButton =
      FlatButton(problem.Child("Button").Stretch(), Color(0.75f, 0.3f, 0.26f, 1), Localization::Get("ExpandedProfile_Problem"));
}
}  // namespace

eng::Template ExpandedProfileTemplate() {
  return eng::ui::UiTemplate(SecondExpandedPlayerInfo::kWindowName, BuildExpandedProfile);
}
