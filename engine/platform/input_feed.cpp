/*
 * Turns SDL events into the engine's input state. Handle passes pointer, key and text events on as
 * they arrive and sums up drags, wheel and finger movement; Flush then ends the frame by writing
 * the sums to the bound axes, reporting the touches and clearing what belongs to one frame.
 * Positions are in pixels with y up, converted by the sizes given to SetSizes.
 */
#include "engine/platform/input_feed.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_input.h"

namespace eng::platform {

InputFeed::InputFeed(AxisBindings axes) : _axes(std::move(axes)) {
  std::vector<std::string_view> names;
  // The names are views, so they are taken from the member's strings, not from the parameter,
  // which has been moved from by now.
  for (const AxisBinding& b : _axes) names.push_back(b.axis);
  Input::DeclareAxes(names);
}

void InputFeed::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // At least 1, since the conversions and shortSide's callers divide by these sizes.
  _windowWidth = std::max(windowWidth, 1);
  _windowHeight = std::max(windowHeight, 1);
  _pixelWidth = std::max(pixelWidth, 1);
  _pixelHeight = std::max(pixelHeight, 1);
}

float InputFeed::shortSide() const { return static_cast<float>(std::min(_pixelWidth, _pixelHeight)); }

// Scales window units to pixels and turns y upwards: in an 800 by 600 window with 1600 by 1200
// pixels, (100, 50) becomes (200, 1100).
Vector2 InputFeed::FromWindow(float x, float y) const {
  float sx = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
  float sy = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
  return {x * sx, static_cast<float>(_pixelHeight) - y * sy};
}

Vector2 InputFeed::FromNormalized(float x, float y) const {
  return {x * static_cast<float>(_pixelWidth), (1 - y) * static_cast<float>(_pixelHeight)};
}

// An ended finger stays listed until Flush; skipping it keeps a new touch with the same id from
// being mixed up with the old one.
InputFeed::Finger* InputFeed::FindFinger(SDL_FingerID id) {
  for (Finger& f : _fingers)
    if (f.id == id && !f.ended) return &f;
  return nullptr;
}

// The lowest number no listed finger has: with 0 and 2 taken it is 1. Fingers that ended this
// frame still hold theirs until Flush.
int InputFeed::FreeSlot() const {
  for (int slot = 0;; ++slot)
    if (std::none_of(_fingers.begin(), _fingers.end(), [slot](const Finger& f) { return f.slot == slot; })) return slot;
}

void InputFeed::Handle(const SDL_Event& e) {
  // Comes before the switch, whose cases return early, so that the key state sees all events.
  _keys.Handle(e);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;  // fingers are fed on their own
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      _mouse = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      Input::SetMousePosition(_mouse);
      if (e.button.button == SDL_BUTTON_LEFT) {
        _left = down;
        // Decided at the press and kept while the button is held: a drag that began on the UI does
        // not feed the drag axes, even after leaving it.
        _leftOnUi = down && ui::EventSystem::Raycast(_mouse) != nullptr;
        Input::SetMouseButton(0, down);
        if (down) ui::PointerInput::Press(_mouse);
        else {
          // Moved first, so that the release happens where the button came up.
          ui::PointerInput::MoveTo(_mouse);
          ui::PointerInput::Release();
        }
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        _right = down;
        Input::SetMouseButton(1, down);
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        Input::SetMouseButton(2, down);
      }
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      Vector2 p = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // Taken before _mouse is overwritten; several motions in a frame add up.
      Vector2 delta = p - _mouse;
      _mouse = p;
      Input::SetMousePosition(p);
      ui::PointerInput::MoveTo(p);
      if (_left && !_leftOnUi) _drag += delta;
      if (_right) _rotate += delta.x / shortSide() * kRotateDragAxis;
      return;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      _wheel += (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) * e.wheel.preciseY * kWheelAxis;
      return;
    case SDL_FINGERDOWN: {
      Finger f;
      f.id = e.tfinger.fingerId;
      f.slot = FreeSlot();
      // With previous equal to the position, a new finger starts without any movement.
      f.position = f.previous = FromNormalized(e.tfinger.x, e.tfinger.y);
      f.began = true;
      f.onUi = ui::EventSystem::Raycast(f.position) != nullptr;
      _fingers.push_back(f);
      ui::PointerInput::Press(f.position, f.slot);
      return;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Finger* f = FindFinger(e.tfinger.fingerId);
      if (!f) return;
      f->position = FromNormalized(e.tfinger.x, e.tfinger.y);
      f->moved = true;
      ui::PointerInput::MoveTo(f->position, f->slot);
      if (e.type == SDL_FINGERUP) {
        // Only marked here: the finger stays in the list so that Flush can still report how it
        // ended.
        f->ended = true;
        ui::PointerInput::Release(f->slot);
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      if (e.key.keysym.sym == SDLK_ESCAPE) Input::SetKey(KeyCode::Escape, down);
      if (e.key.keysym.sym == SDLK_LSHIFT) Input::SetKey(KeyCode::LeftShift, down);
      // Editing keys act on the press alone; the characters themselves arrive as SDL_TEXTINPUT.
      if (ui::InputField* field = down ? ui::InputField::Focused() : nullptr) {
        if (e.key.keysym.sym == SDLK_BACKSPACE) field->DeleteBackward();
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) field->DeactivateInputField();
      }
      return;
    }
    case SDL_TEXTINPUT:
      if (ui::InputField* field = ui::InputField::Focused()) field->TypeText(e.text.text);
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) World::SendApplicationFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) World::SendApplicationFocus(false);
      return;
    default:
      return;
  }
}

void InputFeed::TwoFingerGesture(const Finger& a, const Finger& b) {
  Vector2 before = b.previous - a.previous, now = b.position - a.position;
  // Fingers going from 100 to 160 pixels apart on a shorter side of 600 add 0.1 * kPinchAxis.
  _pinch += (now.magnitude() - before.magnitude()) / shortSide() * kPinchAxis;
  // Between fingers a pixel or less apart the angle is too unsteady to measure a twist.
  if (before.sqrMagnitude() > 1 && now.sqrMagnitude() > 1) {
    float turn = std::atan2(now.y, now.x) - std::atan2(before.y, before.x);
    // Takes the short way round: from 170 to -170 degrees the difference is -340, which becomes
    // 20.
    if (turn > std::numbers::pi_v<float>) turn -= 2 * std::numbers::pi_v<float>;
    if (turn < -std::numbers::pi_v<float>) turn += 2 * std::numbers::pi_v<float>;
    _rotate += turn * 180 / std::numbers::pi_v<float> * kTwistAxis;
  }
}

std::array<float, static_cast<size_t>(DeviceAxis::Count)> InputFeed::Values() const {
  std::array<float, static_cast<size_t>(DeviceAxis::Count)> v{};
  auto set = [&v](DeviceAxis axis, float value) { v[static_cast<size_t>(axis)] = value; };
  set(DeviceAxis::DragX, _drag.x / shortSide() * kDragAxis);
  set(DeviceAxis::DragY, _drag.y / shortSide() * kDragAxis);
  set(DeviceAxis::Pinch, _pinch);
  set(DeviceAxis::Wheel, _wheel);
  set(DeviceAxis::Turn, _rotate);
  set(DeviceAxis::KeysForward, _keys.forward());
  set(DeviceAxis::KeysSideways, _keys.sideways());
  set(DeviceAxis::KeySpace, _keys.space());
  set(DeviceAxis::MouseX, _keys.mouseX());
  set(DeviceAxis::MouseY, _keys.mouseY());
  return v;
}

void InputFeed::Flush() {
  std::vector<const Finger*> held;
  for (const Finger& f : _fingers)
    if (!f.began && !f.ended) held.push_back(&f);
  // The second size check also counts fingers that landed or lifted this frame, so the drag pauses
  // while one finger turns into two or back.
  if (held.size() == 1 && _fingers.size() == 1 && !held[0]->onUi) _drag += held[0]->position - held[0]->previous;
  if (held.size() == 2 && !held[0]->onUi && !held[1]->onUi) TwoFingerGesture(*held[0], *held[1]);

  // Read before the sums are cleared below; all bound axes are written, so an idle one goes back
  // to 0.
  const auto values = Values();
  for (const AxisBinding& b : _axes) Input::SetAxis(b.axis, values[static_cast<size_t>(b.input)]);
  _keys.EndFrame();
  _drag = {};
  _pinch = _wheel = _rotate = 0;

  if (!_fingers.empty()) {
    std::vector<Touch> touches;
    for (const Finger& f : _fingers) {
      TouchPhase phase = f.began ? TouchPhase::Began : f.ended ? TouchPhase::Ended : f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
      touches.push_back({f.slot, f.position, f.position - f.previous, phase});
    }
    Input::SetTouches(std::move(touches));
    // The first finger also acts as the mouse for the game's taps on the world.
    const Finger& first = _fingers.front();
    Input::SetMousePosition(first.position);
    if (first.began) Input::SetMouseButton(0, true);
    if (first.ended) Input::SetMouseButton(0, false);
  }
  // Ended fingers go only after their touches were reported, which also frees their slots.
  std::erase_if(_fingers, [](const Finger& f) { return f.ended; });
  for (Finger& f : _fingers) {
    // The next frame's movement is measured from here.
    f.previous = f.position;
    f.began = f.moved = false;
  }
}

}  // namespace eng::platform
