/*
 * Finds widgets and plays pointer and key input at them synchronously. Click and Drag locate the
 * centre, test what lies there, then hand over to DragAt, which feeds PointerInput and runs the
 * event system after each step. The returned bool reports only whether the widget was on top, not
 * whether it reacted.
 */
#include "engine/ui/ui_driver.h"

#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_pass.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng::ui {
namespace {
GameObject* FindByName(const Transform* t, std::string_view name) {
  for (Transform* child : t->children()) {
    if (!Alive(child)) continue;
    // A child's own name is tested before its subtree, and a whole subtree before the next
    // sibling.
    if (child->name() == name) return child->gameObject();
    if (GameObject* found = FindByName(child, name)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* UiDriver::Find(const GameObject* root, std::string_view pathOrName) {
  if (!Alive(root)) return nullptr;
  if (Transform* t = root->transform()->Find(pathOrName)) return t->gameObject();
  return FindByName(root->transform(), pathOrName);
}

Vector2 UiDriver::CenterOf(const GameObject* widget) {
  // Brings pending layout up to date before the rectangle is read. A widget that is gone or has no
  // RectTransform yields the zero point.
  LayoutPass::Run();
  auto* rt = Alive(widget) ? dynamic_cast<RectTransform*>(widget->transform()) : nullptr;
  if (!rt) return {};
  Vector3 c = rt->TransformPoint(rt->rect().center());
  return {c.x, c.y};
}

bool UiDriver::Reaches(const GameObject* widget, Vector2 at) {
  if (!Alive(widget)) {
    Log::Warning("UI driver: no widget to press.");
    return false;
  }
  GameObject* hit = EventSystem::Raycast(at);
  if (hit && hit->transform()->IsChildOf(widget->transform())) return true;
  Log::Warning("UI driver: '" + widget->name() + "' is not the topmost element at its centre (" +
               (hit ? "'" + hit->name() + "' is" : "nothing is") + ").");
  return false;
}

bool UiDriver::Click(const GameObject* widget) {
  Vector2 at = CenterOf(widget);
  // Tested before the click, because handlers may move, hide or destroy the widget. A covered
  // widget still gets the click sent to its centre, but a dead one sends nothing.
  bool reaches = Reaches(widget, at);
  if (Alive(widget)) ClickAt(at);
  return reaches;
}

bool UiDriver::Click(const GameObject* root, std::string_view pathOrName) { return Click(Find(root, pathOrName)); }

// Zero steps skip the move loop, leaving a press and a release at one point.
void UiDriver::ClickAt(Vector2 screen) { DragAt(screen, {}, 0); }

bool UiDriver::Drag(const GameObject* widget, Vector2 delta, int steps) {
  Vector2 at = CenterOf(widget);
  bool reaches = Reaches(widget, at);
  if (Alive(widget)) DragAt(at, delta, steps);
  return reaches;
}

void UiDriver::DragAt(Vector2 from, Vector2 delta, int steps) {
  LayoutPass::Run();
  PointerInput::Press(from, kPointer);
  EventSystem::Process();
  for (int i = 1; i <= steps; ++i) {
    // Each position is counted from the start, so rounding does not build up: a delta of 40 in 4
    // steps visits 10, 20, 30 and 40.
    PointerInput::MoveTo(from + delta * (static_cast<float>(i) / static_cast<float>(steps)), kPointer);
    EventSystem::Process();
  }
  PointerInput::Release(kPointer);
  EventSystem::Process();
}

std::string UiDriver::ReadText(const GameObject* widget) {
  if (!Alive(widget)) return {};
  Text* text = widget->GetComponentInChildren<Text>(true);
  return text ? text->plainText() : std::string{};
}

std::string UiDriver::ReadText(const GameObject* root, std::string_view pathOrName) {
  return ReadText(Find(root, pathOrName));
}

void UiDriver::PressKey(KeyCode key) {
  Input::SetKey(key, true);
  // No frame passes between the two calls, so the press is seen only because Input keeps it past
  // the release.
  Input::SetKey(key, false);
}

}  // namespace eng::ui
