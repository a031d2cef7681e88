#pragma once
// The steps the tutorial scripts are written in: overlays shown on the pop-up layer and waited for, step
// saves waited for until the server has answered, and the screen points the overlays point at. Each task
// ends as its comment says; the overlays it shows stay open unless it says otherwise.
#include <string>

#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutor_pop_up_gesture.h"

namespace eng {
class Component;
}
namespace eng::ui {
class Button;
class RectTransform;
}  // namespace eng::ui

struct CuratorLook {
  float raise = 0;                // moved this many units up
  bool clearBackground = false;   // the background's alpha 0
  bool noOkButton = false;        // the OK button hidden
  bool awaitShown = false;        // the show has finished before the wait for the close
};

class ScriptSteps {
 public:
  using Figure = TutorPopUpCurator::CuratorType;
  using Gesture = TutorPopUpGesture::GestureType;

  // Shows the curator with the text and ends once the player has closed it.
  static eng::Task Curator(std::string text, Figure figure, CuratorLook look = {});
  // Shows the curator and ends once its show has finished; it stays open.
  static eng::Task OpenCurator(std::string text, Figure figure, CuratorLook look = {});
  // Shows the gesture hint and ends once its show has finished; with maskAround set, a protected mask frames
  // that rectangle as soon as the hint is spawned.
  static eng::Task GestureHint(std::string text, Gesture gesture, eng::Vector3 at,
                               eng::ui::RectTransform* maskAround = nullptr);
  // Shows the mask around the rectangle (the panels do not close it) and ends once it has been shown.
  static eng::Task Mask(eng::ui::RectTransform* area, bool blocker, bool isProtected = false);
  static void SetBlocker(bool on);
  static void ClearMask();
  // Each ends once the hide has finished, at once when the pop-up is not open.
  static eng::Task HideGesture();
  static eng::Task HideMask();
  static eng::Task HideCurator();
  static void HideGestureIfOpen();
  static void HideMaskIfOpen();
  static void HideCuratorIfOpen();
  static void HideOverlays();
  // Saves the step of the scenario and ends once the server has answered.
  static eng::Task Save(int scenario, int step, bool completed = false);
  // Shows the window on the main layer and ends once its show has finished.
  static eng::Task ShowMain(std::string windowName);
  // Ends once the player has pressed the button; the listener stays beside the button's own.
  static eng::Task Pressed(eng::ui::Button* button);
  // The point as the scene's first camera sees it; the origin without a camera.
  static eng::Vector3 ScreenPoint(eng::Vector3 world);
  static std::string Text(const char* key);
  // The component's rectangle; none for a component without one.
  static eng::ui::RectTransform* RectOf(const eng::Component* component);
  // |a * 3 * dt| + |b * 3 * dt|: what one frame of two input axes adds to a movement sum.
  static float Movement(float a, float b, float dt);
};
