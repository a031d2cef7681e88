#pragma once
// The shared look of pop-up cards: a dimmed full-screen background, a centred card, a title and a
// bottom button, at the 1080 x 1920 reference size.
#include <string>

#include "engine/ui/ui_node.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"

struct Card {
  explicit Card(eng::ui::UiNode panelNode) : panel(panelNode) {}
  eng::ui::UiNode panel;
  eng::ui::CanvasGroup* group = nullptr;
  eng::ui::Image* background = nullptr;  // the dimmed full-screen background
  eng::ui::Text* title = nullptr;
  eng::ui::Button* button = nullptr;  // the bottom button
  eng::ui::Text* buttonLabel = nullptr;
};

// The card fades in and out (an Alpher on the template's canvas group).
Card BuildCard(eng::ui::UiNode root, int sortingOrder, eng::Vector2 size, const std::string& title,
               const std::string& buttonLabel);
// The round close button at the card's top right.
eng::ui::Button* AddCardClose(const Card& card);
// An on/off switch filling node: a dark track with a green knob that shows while it is on.
eng::ui::Toggle* AddCardSwitch(eng::ui::UiNode node);
// A text block between the title and the button.
eng::ui::Text* AddCardText(const Card& card, const std::string& text, int fontSize, float top, float height);
