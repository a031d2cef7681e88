/*
 * Keeps the current state of each pointer and a queue of presses and releases. Press and Release
 * update the state and then queue a copy, while MoveTo changes only the state. TakeChanges hands
 * the queue over and leaves it empty.
 */
#include "engine/ui/pointer_input.h"

#include <algorithm>
#include <utility>

namespace eng::ui {

std::vector<PointerState> PointerInput::_pointers;
std::vector<PointerState> PointerInput::_changes;

// An unknown id is added as not held. The returned reference lasts only until another pointer is
// added, as the vector may then move its elements.
PointerState& PointerInput::Get(int id) {
  for (PointerState& p : _pointers)
    if (p.id == id) return p;
  _pointers.push_back(PointerState{id, false, {}});
  return _pointers.back();
}

void PointerInput::Record(const PointerState& state) {
  if (_changes.size() >= kMaxChanges) _changes.erase(_changes.begin());
  _changes.push_back(state);
}

void PointerInput::Press(Vector2 position, int id) {
  PointerState& p = Get(id);
  p.held = true;
  p.position = position;
  Record(p);
}

void PointerInput::MoveTo(Vector2 position, int id) { Get(id).position = position; }

void PointerInput::Release(int id) {
  PointerState& p = Get(id);
  p.held = false;
  Record(p);
}

// An unknown id counts as not held and, unlike in Get, is not added.
bool PointerInput::IsHeld(int id) {
  return std::any_of(_pointers.begin(), _pointers.end(), [id](const PointerState& p) { return p.id == id && p.held; });
}

bool PointerInput::anyHeld() {
  return std::any_of(_pointers.begin(), _pointers.end(), [](const PointerState& p) { return p.held; });
}

std::vector<PointerState> PointerInput::TakeChanges() { return std::exchange(_changes, {}); }

}  // namespace eng::ui
