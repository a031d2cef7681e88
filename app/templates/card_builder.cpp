/*
 * Builds the frame that the pop-up templates share and hands its parts back in a Card, so that a
 * caller can wire them into its window class and add its own rows to the panel. BuildCard comes
 * first: the close button and the text block need the panel it makes, while AddCardSwitch works on
 * a node of the caller's choice. The canvas group sits on the root, so the Alpher fades background
 * and card together. Parts are placed from the panel's edges, which lets the same code serve cards
 * of different sizes.
 */
#include "app/templates/card_builder.h"

#include "core/ui/alpher.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

Card BuildCard(UiNode root, int sortingOrder, eng::Vector2 size, const std::string& title, const std::string& buttonLabel) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(sortingOrder);
  auto* group = root.Add<eng::ui::CanvasGroup>();
  root.Add<Alpher>()->SetGroup(group);
  eng::ui::Image* background = root.Child("Background").Stretch().AddImage("UI/Backgrounds/Dim", Color(0, 0, 0, 0.6f));

  // Made after the background so that it is drawn over it.
  Card card(root.Child("Panel").Size(size));
  card.group = group;
  card.background = background;
  card.panel.AddImage("UI/Panels/DialogCard", Color(0.13f, 0.12f, 0.15f, 1));
  UiNode titleNode = card.panel.Child("Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -40}).Size({-80, 90});
  card.title = titleNode.AddText(title, 60);
  card.title->SetAlignment(TextAnchor::MiddleCenter);
  card.title->SetColor(Color(1, 0.82f, 0.35f, 1));

  UiNode button = card.panel.Child("Button").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({0, 60}).Size({520, 140});
  button.AddImage("UI/Buttons/Green", Color(0.24f, 0.7f, 0.35f, 1));
  card.button = button.AddButton();
  card.buttonLabel = button.Child("Label").Stretch().AddText(buttonLabel, 50);
  card.buttonLabel->SetAlignment(TextAnchor::MiddleCenter);
  return card;
}

eng::ui::Button* AddCardClose(const Card& card) {
  UiNode close = card.panel.Child("Close").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-24, -24}).Size({90, 90});
  close.AddImage("UI/HUD/Disc", Color(0.55f, 0.22f, 0.22f, 1));
  eng::ui::Button* button = close.AddButton();
  close.Child("Label").Stretch().AddText("x", 48)->SetAlignment(TextAnchor::MiddleCenter);
  return button;
}

eng::ui::Toggle* AddCardSwitch(UiNode node) {
  node.AddImage("", Color(0.06f, 0.06f, 0.08f, 1));
  auto* toggle = node.Add<eng::ui::Toggle>();
  // The knob takes the right half of the track, 8 in from each edge.
  UiNode knob = node.Child("Knob").Anchors({0.5f, 0}, {1, 1}).Size({-16, -16});
  toggle->SetGraphic(knob.AddImage("", Color(0.24f, 0.7f, 0.35f, 1)));
  return toggle;
}

eng::ui::Text* AddCardText(const Card& card, const std::string& text, int fontSize, float top, float height) {
  // top counts down from the panel's upper edge and has to clear the title, which ends at 130.
  UiNode node = card.panel.Child("Text").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -top}).Size({-100, height});
  eng::ui::Text* label = node.AddText(text, fontSize);
  label->SetAlignment(TextAnchor::MiddleCenter);
  return label;
}
