#pragma once
// Pointer dispatcher. Once per frame it compares the pointer state with the last frame's and sends
// pointer down, up and click, and begin-drag, drag and end-drag events. Hit testing goes through the
// canvases topmost first and, inside one, through the last drawn element first (later siblings and
// children draw over earlier ones); only enabled graphics with raycastTarget set take hits, and an
// object under a canvas group with blocksRaycasts off takes none. A click needs the press and the
// release over the same click handler and no drag by another handler in between.
#include "engine/math/vector.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class EventSystem {
 public:
  // The object of the topmost element hit at the screen point, or none.
  static GameObject* Raycast(Vector2 screen);
  // Movement in pixels from the press before a drag begins.
  static float dragThreshold() { return _dragThreshold; }
  static void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

  static void Process();
  // Forgets presses and drags in progress without sending events.
  static void Reset();

 private:
  static float _dragThreshold;
};

}  // namespace eng::ui
