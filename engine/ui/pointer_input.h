#pragma once
// The state of the mouse and of touching fingers, in screen pixels (y up from the bottom-left).
// Tests set it; the renderer's window sets it later. The event system reads it once per frame.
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

  static void Press(Vector2 position, int id = kMouse);
  static void MoveTo(Vector2 position, int id = kMouse);
  static void Release(int id = kMouse);
  static bool IsHeld(int id = kMouse);
  // True while any finger touches or any mouse button is down.
  static bool anyHeld();
  static const std::vector<PointerState>& pointers() { return _pointers; }
  // Releases everything at once, without events (tests).
  static void Reset() { _pointers.clear(); }

 private:
  static PointerState& Get(int id);
  static std::vector<PointerState> _pointers;
};

}  // namespace eng::ui
