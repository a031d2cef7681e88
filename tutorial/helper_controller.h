#pragma once
// The pointer hand: a figure a tutorial places over a button or a map object every frame; it hides itself
// 2 frames after its last placement.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"

class HelperController : public eng::Component {
 public:
  enum class Gesture { tap = 0, longTap = 1 };

  static inline eng::Handle<HelperController> Instance;

  HelperController() { _ticks = false; }
  void OnEnable() override;
  void OnDisable() override;

  // position is a screen point, or a world point seen by the scene's first camera when worldSpace.
  static void SetHandPosition(eng::Vector3 position, bool worldSpace, bool longTap);
  static void SetHandPosition(eng::Vector3 position, bool worldSpace, Gesture gesture);
  static void SetHandPosition(eng::Vector3 position, bool worldSpace, int index);

  // Shows the figure of that index alone (figure 0, with an error line, for an index outside the figures).
  eng::Transform* SetGesture(int index);
  // Every figure is active exactly when its index equals ignore; -1 hides them all.
  void HideGestures(int ignore);
  // (Re)starts the countdown that hides every figure.
  void HideHand(int frames);

  // The hand figures, by gesture; set by the scene.
  std::vector<eng::Handle<eng::Transform>> _gestures;

 private:
  eng::Task HideLater(int frames);
  eng::TaskHandle _hide;
};
