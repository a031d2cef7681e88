/*
 * Holds input twice, as fed by the setters and as read by the getters, and BeginFrame carries the
 * first over into the second. The mouse position is the exception, with one copy for both sides.
 * Install resets all this and registers BeginFrame as the engine's input step, while the axis
 * names live outside the state and outlast it.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {
namespace {
constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

// A held/pressed/released switch: fed between frames, current for one frame.
struct Switch {
  bool fedHeld = false, fedPressed = false, fedReleased = false;
  bool held = false, down = false, up = false;
  void Feed(bool h) {
    // Edges are collected, not overwritten: Feed(true) then Feed(false) before one Commit leaves
    // both flags set and fedHeld false. Feeding the same level again adds no edge.
    if (h && !fedHeld) fedPressed = true;
    if (!h && fedHeld) fedReleased = true;
    fedHeld = h;
  }
  void Commit() {
    held = fedHeld;
    down = fedPressed;
    up = fedReleased;
    // fedHeld is kept, since a key that stays down need not be fed again.
    fedPressed = fedReleased = false;
  }
};

struct State {
  std::vector<float> fedAxes, axes;
  std::array<Switch, kKeys> keys{};
  std::array<Switch, kButtons> buttons{};
  Vector2 mouse;
  std::vector<Touch> fedTouches, touches;
  std::set<std::string, std::less<>> unknownLogged;
};
State g;
// Outside State, so that the reset in Install does not lose the id it has to remove.
int g_stepId = 0;
// Declared axis names, in declaration order: an axis's values sit at its index.
std::vector<std::string> g_axes;

void SizeAxes() {
  // Names are only appended, so resizing keeps each value at its axis's index and gives new axes
  // 0.
  g.fedAxes.resize(g_axes.size());
  g.axes.resize(g_axes.size());
}

int AxisIndex(std::string_view name) {
  for (size_t i = 0; i < g_axes.size(); ++i)
    if (g_axes[i] == name) return static_cast<int>(i);
  // insert reports true only for a name not yet in the set, which limits the log to one line per
  // name until the next Install.
  if (g.unknownLogged.insert(std::string(name)).second) Log::Error("Input axis not set up: " + std::string(name));
  return -1;
}
const Switch* Key(KeyCode key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < kKeys ? &g.keys[i] : nullptr;
}
const Switch* Button(int b) { return b >= 0 && b < kButtons ? &g.buttons[b] : nullptr; }
}  // namespace

void Input::Install() {
  g = State();
  SizeAxes();
  Engine::RemoveStep(g_stepId);
  g_stepId = Engine::AddInputStep(&Input::BeginFrame);
}

void Input::DeclareAxes(const std::vector<std::string_view>& names) {
  for (std::string_view name : names)
    if (std::find(g_axes.begin(), g_axes.end(), name) == g_axes.end()) g_axes.emplace_back(name);
  SizeAxes();
}

void Input::BeginFrame() {
  // A copy, not a move: SetAxis indexes fedAxes, so it must keep its size.
  g.axes = g.fedAxes;
  std::fill(g.fedAxes.begin(), g.fedAxes.end(), 0.0f);
  for (Switch& s : g.keys) s.Commit();
  for (Switch& s : g.buttons) s.Commit();
  g.touches = std::move(g.fedTouches);
  // A moved-from vector has no specified content; without new touches the next frame must see
  // none.
  g.fedTouches.clear();
}

float Input::GetAxis(std::string_view name) {
  int i = AxisIndex(name);
  return i < 0 ? 0 : g.axes[i];
}

bool Input::GetKey(KeyCode key) { return Key(key) && Key(key)->held; }
bool Input::GetKeyDown(KeyCode key) { return Key(key) && Key(key)->down; }
bool Input::GetKeyUp(KeyCode key) { return Key(key) && Key(key)->up; }
bool Input::GetMouseButton(int b) { return Button(b) && Button(b)->held; }
bool Input::GetMouseButtonDown(int b) { return Button(b) && Button(b)->down; }
bool Input::GetMouseButtonUp(int b) { return Button(b) && Button(b)->up; }
Vector3 Input::mousePosition() { return g.mouse; }
int Input::touchCount() { return static_cast<int>(g.touches.size()); }
Touch Input::GetTouch(int index) {
  return index >= 0 && index < touchCount() ? g.touches[static_cast<size_t>(index)] : Touch();
}

void Input::SetAxis(std::string_view name, float value) {
  if (int i = AxisIndex(name); i >= 0) g.fedAxes[i] = value;
}
void Input::SetKey(KeyCode key, bool held) {
  if (int i = static_cast<int>(key); i >= 0 && i < kKeys) g.keys[i].Feed(held);
}
void Input::SetMouseButton(int b, bool held) {
  if (b >= 0 && b < kButtons) g.buttons[b].Feed(held);
}
void Input::SetMousePosition(Vector2 position) { g.mouse = position; }
void Input::SetTouches(std::vector<Touch> touches) { g.fedTouches = std::move(touches); }

}  // namespace eng
