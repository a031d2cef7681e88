#pragma once
// Drives UI in tests the way a player does: clicks and drags go through the layout pass, the hit test
// and the event system, so a covered, blocked or non-interactable widget does not react.
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/math/vector.h"

namespace eng::ui {

class UiDriver {
 public:
  // Pointer id the driver presses with.
  static constexpr int kPointer = 100;

  // The descendant of root at the "a/b/c" path, else the first descendant of that name, depth first
  // (inactive ones included); none when there is no such object.
  static GameObject* Find(const GameObject* root, std::string_view pathOrName);
  template <class T>
  static T* Find(const GameObject* root, std::string_view pathOrName) {
    GameObject* go = Find(root, pathOrName);
    return go ? go->GetComponent<T>() : nullptr;
  }

  // Centre of the widget's rectangle in screen pixels.
  static Vector2 CenterOf(const GameObject* widget);
  // Clicks the widget's centre. True when the topmost element there is the widget or below it; else
  // the click goes to what covers it and a warning names that.
  static bool Click(const GameObject* widget);
  static bool Click(const GameObject* root, std::string_view pathOrName);
  static void ClickAt(Vector2 screen);
  // Presses the widget's centre, moves by delta in steps, releases. True as for Click.
  static bool Drag(const GameObject* widget, Vector2 delta, int steps = 4);
  static void DragAt(Vector2 from, Vector2 delta, int steps = 4);
  // Presses and releases the key; the next frame reads it as pressed (down and up).
  static void PressKey(KeyCode key);
  // Plain text of the first text at or below the widget (inactive ones included); empty when none.
  static std::string ReadText(const GameObject* widget);
  static std::string ReadText(const GameObject* root, std::string_view pathOrName);

 private:
  static bool Reaches(const GameObject* widget, Vector2 at);
};

}  // namespace eng::ui
