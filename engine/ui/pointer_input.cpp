#include "engine/ui/pointer_input.h"

#include <algorithm>

namespace eng::ui {

std::vector<PointerState> PointerInput::_pointers;

PointerState& PointerInput::Get(int id) {
  for (PointerState& p : _pointers)
    if (p.id == id) return p;
  _pointers.push_back(PointerState{id, false, {}});
  return _pointers.back();
}

void PointerInput::Press(Vector2 position, int id) {
  PointerState& p = Get(id);
  p.held = true;
  p.position = position;
}

void PointerInput::MoveTo(Vector2 position, int id) { Get(id).position = position; }

void PointerInput::Release(int id) { Get(id).held = false; }

bool PointerInput::IsHeld(int id) {
  return std::any_of(_pointers.begin(), _pointers.end(), [id](const PointerState& p) { return p.id == id && p.held; });
}

bool PointerInput::anyHeld() {
  return std::any_of(_pointers.begin(), _pointers.end(), [](const PointerState& p) { return p.held; });
}

}  // namespace eng::ui
