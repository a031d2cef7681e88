#pragma once
// Player input as the game reads it: named axes, keys, mouse buttons, the mouse position and touches.
// The window (or a test) feeds raw state through the setters at any time; the input step of each
// frame makes it current. Keys and buttons stay held until released and report "down"/"up" in the
// frame after the change; axis values and touches apply to the next frame only; the mouse position
// applies at once.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace eng {

enum class KeyCode { LeftShift, Escape, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Registers the frame's input step (again after Engine::ResetForTests) and clears all state; the declared
  // axes stay declared.
  static void Install();

  // Declares named axes (again is harmless); declarations last for the process.
  static void DeclareAxes(const std::vector<std::string_view>& names);
  // A declared axis; another name logs an error once and reads 0.
  static float GetAxis(std::string_view name);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Buttons 0 (primary), 1 (secondary), 2 (middle).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels, y up from the bottom-left.
  static Vector3 mousePosition();
  static int touchCount();
  // Out of range: a default touch.
  static Touch GetTouch(int index);

  // Feed. A press and release between two frames still reports both edges in the next frame.
  static void SetAxis(std::string_view name, float value);
  static void SetKey(KeyCode key, bool held);
  static void SetMouseButton(int button, bool held);
  static void SetMousePosition(Vector2 position);
  static void SetTouches(std::vector<Touch> touches);

  // The input step: makes the fed state current and clears the per-frame values.
  static void BeginFrame();
};

}  // namespace eng
