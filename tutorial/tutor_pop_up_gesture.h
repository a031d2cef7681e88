#pragma once
// The gesture hint ("TutorPopUpGesture", pop-up layer): a hint text kept inside the screen and one of six
// animated gesture figures at a screen point. It stays until a tutorial hides it.
#include <string>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Canvas;
class RectTransform;
class Text;
}  // namespace eng::ui

class TutorPopUpGesture : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "TutorPopUpGesture";
  static constexpr const char* kWindowName = "TutorPopUpGesture";

  enum class GestureType { None = 0, Type_0 = 1, Type_1 = 2, Type_2 = 3, Type_3 = 4, Type_4 = 5, Type_5 = 6 };

  static inline eng::Handle<TutorPopUpGesture> Instance;

  TutorPopUpGesture() { _ticks = true; }
  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // Keeps the hint box centred on the goal, at least _minimalOffset pixels from every edge where it fits.
  void Update() override;

  // The hint box centred horizontally at three quarters of the screen's height.
  void Init(const std::string& message, GestureType gestureType, eng::Vector3 gesturePos);
  void Init(const std::string& message, GestureType gestureType, eng::Vector3 gesturePos, eng::Vector3 messagePos);
  // The offset is in units of an 800-unit screen side.
  void Init(const std::string& message, GestureType gestureType, eng::Vector3 gesturePos, eng::Vector3 messagePos,
            eng::Vector3 offset);
  void SetText(const std::string& message);
  void SetGesturePos(eng::Vector3 gesturePos);
  void SetMessagePosition(eng::Vector3 screenPosition) { _goalPosition = screenPosition; }

  // Set by the template.
  eng::Handle<eng::ui::Canvas> _canvas;
  eng::Handle<eng::ui::RectTransform> _messageTransform;
  eng::Handle<eng::ui::Text> _messageTextArea;
  float _minimalOffset = 20;
  eng::Handle<eng::GameObject> _gestureRootGO;
  eng::Handle<eng::GameObject> _gesture0GO, _gesture1GO, _gesture2GO, _gesture3GO, _gesture4GO, _gesture5GO;
  eng::Vector3 _goalPosition{0, 0, 0};

 private:
  void SetGesture(GestureType gestureType);
};
