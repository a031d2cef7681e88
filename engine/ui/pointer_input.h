#pragma once
// The state of the mouse and of touching fingers, in screen pixels (y up from the bottom-left).
// Tests and the renderer's input feed set it; the event system reads it once per frame. Presses and
// releases are also kept in the order they came, so that a press and its release between two frames
// (a quick click, a touchpad tap) still reach the event system as both.
#include <vector>

#include "engine/math/vector.h"

namespace eng::ui {

struct PointerState {
  int id = 0;
  bool held = false;
  Vector2 position;
};

class PointerInput {
 public:
  static constexpr int kMouse = -1;  // fingers are 0, 1, ...
  // Presses and releases kept between two readings at most; older ones are dropped.
  static constexpr size_t kMaxChanges = 32;

  static void Press(Vector2 position, int id = kMouse);
  static void MoveTo(Vector2 position, int id = kMouse);
  static void Release(int id = kMouse);
  static bool IsHeld(int id = kMouse);
  // True while any finger touches or any mouse button is down.
  static bool anyHeld();
  static const std::vector<PointerState>& pointers() { return _pointers; }
  // The presses and releases since the last call, oldest first, each with the pointer's position then.
  static std::vector<PointerState> TakeChanges();
  // Releases everything at once, without events (tests).
  static void Reset() {
    _pointers.clear();
    _changes.clear();
  }

 private:
  static PointerState& Get(int id);
  static void Record(const PointerState& state);
  static std::vector<PointerState> _pointers;
  static std::vector<PointerState> _changes;
};

}  // namespace eng::ui
