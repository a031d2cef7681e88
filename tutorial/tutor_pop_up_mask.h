#pragma once
// The mask ("TutorPopUpMask", pop-up layer): four dark panels framing one interface rectangle, which stays lit
// and reachable; taps on the panels close the mask when asked, and an invisible blocker can catch every tap.
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
}  // namespace eng::ui

class TutorPopUpMask : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "TutorPopUpMask";
  static constexpr const char* kWindowName = "TutorPopUpMask";

  static inline eng::Handle<TutorPopUpMask> Instance;

  TutorPopUpMask() { _ticks = true; }
  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // Frames the target while it exists; without one the panels keep their sizes.
  void Update() override;

  void Init(eng::ui::RectTransform* targetRect, bool hideOnCkick);
  void SetInvisBlocker(bool state);
  void SetColor(eng::Color newColor);

  // Set by the template: the left and right panels span the full height from the screen's edges, the top and
  // bottom ones are anchored at their top-left and bottom-left corners.
  eng::Handle<eng::ui::RectTransform> _leftMask, _rightMask, _upMask, _downMask;
  eng::Handle<eng::ui::RectTransform> _background;
  eng::Handle<eng::ui::Canvas> _mainCanvas;
  eng::Handle<eng::GameObject> _invisBlocker;
  std::vector<eng::Handle<eng::ui::Button>> _closeButtons;
  eng::Handle<eng::ui::RectTransform> _rectTrans;
};
