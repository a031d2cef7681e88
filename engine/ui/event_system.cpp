/*
 * Turns pointer states into handler calls. Process feeds queued changes and then current states to
 * Step, which compares each with the Tracked entry of the same id and runs Press, Move or Release.
 * Press chooses the targets from one raycast, and later events go to those targets even when the
 * pointer has left them. Step works on a copy of the entry and writes it back only if no handler
 * reset the system meanwhile.
 */
#include "engine/ui/event_system.h"

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {
namespace {

// One pointer's state between frames. The down, click and drag targets are looked up separately
// and may be three different objects. They are handles because a handler may destroy any of them.
struct Tracked {
  int id = 0;
  bool held = false;
  bool dragging = false;
  bool clickEligible = false;
  Vector2 position;
  Vector2 pressPosition;
  Handle<GameObject> down, click, drag;
};

std::vector<Tracked> g_tracked;

// Looks at the object's own groups only; HitIn calls it at each level on the way down, so one
// blocking group cuts off its whole subtree.
bool BlocksRaycasts(const GameObject& go) {
  for (auto* g : go.GetComponents<CanvasGroup>())
    if (g->isActiveAndEnabled() && !g->blocksRaycasts()) return false;
  return true;
}

// A parent's rectangle is not tested before its children, so a child that sticks out of it can
// still be hit.
GameObject* HitIn(Transform* t, Vector2 p) {
  GameObject* go = t->gameObject();
  if (!Alive(go) || !go->activeSelf() || !BlocksRaycasts(*go)) return nullptr;
  const auto& children = t->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = HitIn(*it, p)) return hit;
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->isActiveAndEnabled() && g->raycastTarget() && g->ContainsScreenPoint(p)) return go;
  return nullptr;
}

template <class H>
std::vector<H*> HandlersOn(GameObject* go) {
  std::vector<H*> out;
  if (!Alive(go)) return out;
  for (Component* c : go->GetComponents<Component>())
    if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) out.push_back(h);
  return out;
}

// The nearest object at or above go with an enabled handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
  return nullptr;
}

// The handler list is gathered before the first call, and the target is checked again before each
// one, since an earlier handler may have destroyed it.
template <class H, class F>
void Send(const Handle<GameObject>& target, F&& call) {
  for (H* h : HandlersOn<H>(target.get()))
    if (target) call(*h);
}

PointerEvent EventOf(const Tracked& t, Vector2 delta) {
  return PointerEvent{t.id, t.position, delta, t.pressPosition, t.dragging};
}

void Press(Tracked& t, Vector2 p) {
  t.held = true;
  t.dragging = false;
  t.clickEligible = true;
  t.position = t.pressPosition = p;
  GameObject* hit = EventSystem::Raycast(p);
  t.down = HandlerObject<PointerDownHandler>(hit);
  t.click = HandlerObject<PointerClickHandler>(hit);
  t.drag = HandlerObject<DragHandler>(hit);
  PointerEvent e = EventOf(t, {});
  Send<PointerDownHandler>(t.down, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void Move(Tracked& t, Vector2 p) {
  Vector2 delta = p - t.position;
  t.position = p;
  // With the default threshold of 10, a press at (0, 0) moved to (6, 8) has gone exactly 10 pixels
  // and starts a drag.
  if (!t.dragging && t.drag && Vector2::Distance(p, t.pressPosition) >= EventSystem::dragThreshold()) {
    t.dragging = true;
    PointerEvent e = EventOf(t, delta);
    // When another object takes the drag, the pressed one gets its pointer up now and the click is
    // given up. An object that handles both keeps its press and can still be clicked.
    if (t.down.get() != t.drag.get()) {
      Send<PointerUpHandler>(t.down, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
      t.down = nullptr;
      t.clickEligible = false;
    }
    Send<BeginDragHandler>(t.drag, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
  }
  // A resting pointer sends no drag events. The move that starts a drag sends OnDrag right after
  // OnBeginDrag.
  if (t.dragging && (delta.x != 0 || delta.y != 0)) {
    PointerEvent e = EventOf(t, delta);
    Send<DragHandler>(t.drag, [&](DragHandler& h) { h.OnDrag(e); });
  }
}

void Release(Tracked& t) {
  PointerEvent e = EventOf(t, {});
  Send<PointerUpHandler>(t.down, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  // The raycast is made after the pointer-up handlers have run, so it sees any change they made to
  // the UI.
  if (t.clickEligible && t.click && HandlerObject<PointerClickHandler>(EventSystem::Raycast(t.position)) == t.click.get())
    Send<PointerClickHandler>(t.click, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  if (t.dragging) Send<EndDragHandler>(t.drag, [&](EndDragHandler& h) { h.OnEndDrag(e); });
  // Clears everything but the id, ready for the next press.
  t = Tracked{t.id};
}

// Handlers may reset the event system (the last canvas destroyed); state is copied out and back.
Tracked Tracking(int id) {
  for (const Tracked& t : g_tracked)
    if (t.id == id) return t;
  return Tracked{id};
}

void Store(const Tracked& t) {
  for (Tracked& stored : g_tracked)
    if (stored.id == t.id) {
      stored = t;
      return;
    }
  g_tracked.push_back(t);
}

// Counts resets, so that Step can tell whether one happened during its handler calls.
uint64_t g_generation = 0;

// Brings a pointer's tracking to the state s; false when a handler reset the event system.
bool Step(const PointerState& s) {
  uint64_t generation = g_generation;
  Tracked t = Tracking(s.id);
  if (s.held && !t.held) {
    Press(t, s.position);
  } else if (t.held) {
    // The move comes before the release, so the final position counts for both the drag and the
    // click test.
    Move(t, s.position);
    if (!s.held) Release(t);
  }
  // Storing the copy after a reset would bring back the press that the reset cleared.
  if (generation != g_generation) return false;
  Store(t);
  return true;
}

}  // namespace

float EventSystem::_dragThreshold = 10;

GameObject* EventSystem::Raycast(Vector2 screen) {
  for (Canvas* c : Canvas::SortedForHits())
    if (GameObject* hit = HitIn(c->transform(), screen)) return hit;
  return nullptr;
}

void EventSystem::Process() {
  // The queued changes are needed besides the current states: a press and release within one frame
  // would not show in the states alone. Both lists are local copies, so handlers cannot alter them
  // during the loop.
  std::vector<PointerState> changes = PointerInput::TakeChanges();
  std::vector<PointerState> states = PointerInput::pointers();
  std::erase_if(g_tracked, [&](const Tracked& t) {
    for (const PointerState& s : states)
      if (s.id == t.id) return false;
    return true;
  });
  // Presses and releases in the order they came, then where each pointer is now.
  for (const auto* list : {&changes, &states})
    for (const PointerState& s : *list)
      if (!Step(s)) return;
}

void EventSystem::Reset() {
  g_tracked.clear();
  ++g_generation;
}

}  // namespace eng::ui
