/*
 * Shows a hint text and a gesture figure, each at its own screen point. The Init overloads funnel
 * into the longest one, which stores the text's goal and places and selects the figure at once.
 * The text box itself is moved only by Update, which reads the goal on each tick and pushes the
 * box back inside the screen, so changing the goal is enough to move it.
 */
#include "tutorial/tutor_pop_up_gesture.h"

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void TutorPopUpGesture::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
}

void TutorPopUpGesture::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void TutorPopUpGesture::Update() {
  if (!_canvas || !_messageTransform) return;
  const float s = _canvas->scaleFactor();
  const eng::Vector2 canvasSize = _canvas->rectTransform()->rect().size();
  const eng::Vector2 box = _messageTransform->rect().size();
  const float x = _goalPosition.x, y = _goalPosition.y, m = _minimalOffset;
  // Rect sizes are in canvas units and the goal is in pixels, hence the factor s. Each of the four
  // values is how far the box would cross its margin, zero if it doesn't. With scale 2, a box 100
  // units wide, a margin of 20 and x at 50, left is 50 - 100 - 20 = -70, so the box moves to 120
  // and its left edge lies at 20.
  const float left = std::min(0.0f, x - s * box.x / 2 - m);
  const float right = std::max(0.0f, x + s * box.x / 2 + m - s * canvasSize.x);
  const float bottom = std::min(0.0f, y - s * box.y / 2 - m);
  const float top = std::max(0.0f, y + s * box.y / 2 + m - s * canvasSize.y);
  _messageTransform->SetPosition({x - left - right, y - bottom - top, _messageTransform->position().z});
}

void TutorPopUpGesture::Init(const std::string& message, GestureType gestureType, eng::Vector3 gesturePos) {
  const float s = _canvas ? _canvas->scaleFactor() : 1;
  const eng::Vector2 size = _canvas ? _canvas->rectTransform()->rect().size() : eng::Vector2{0, 0};
  // A canvas of 400 by 600 units at scale 2 gives the goal (400, 900) in pixels. Without a canvas
  // the goal is the origin.
  Init(message, gestureType, gesturePos, {size.x * 0.5f * s, size.y * 0.75f * s, 0});
}

void TutorPopUpGesture::Init(const std::string& message, GestureType gestureType, eng::Vector3 gesturePos,
                             eng::Vector3 messagePos) {
  Init(message, gestureType, gesturePos, messagePos, {0, 0, 0});
}

void TutorPopUpGesture::Init(const std::string& message, GestureType gestureType, eng::Vector3 gesturePos,
                             eng::Vector3 messagePos, eng::Vector3 offset) {
  SetText(message);
  const float s = _canvas ? _canvas->scaleFactor() : 1;
  const eng::Vector2 pixels = _canvas ? _canvas->rectTransform()->rect().size() * s : eng::Vector2{800, 800};
  _goalPosition = messagePos + eng::Vector3{pixels.x > 0 ? offset.x / pixels.x * s * 800 : 0,
                                            pixels.y > 0 ? offset.y / pixels.y * s * 800 : 0, 0};
  SetGesturePos(gesturePos);
  SetGesture(gestureType);
}

void TutorPopUpGesture::SetText(const std::string& message) {
  if (_messageTextArea) _messageTextArea->SetText(message);
}

void TutorPopUpGesture::SetGesturePos(eng::Vector3 gesturePos) {
  if (_gestureRootGO) _gestureRootGO->transform()->SetPosition(gesturePos);
}

void TutorPopUpGesture::SetGesture(GestureType gestureType) {
  const int shown = static_cast<int>(gestureType) - 1;  // None: -1
  if (_gestureRootGO) _gestureRootGO->SetActive(shown >= 0);
  // The order must follow GestureType, since the index is the enum value minus one: Type_2 has
  // value 3 and shows _gesture2GO.
  const std::array figures{&_gesture0GO, &_gesture1GO, &_gesture2GO, &_gesture3GO, &_gesture4GO, &_gesture5GO};
  for (size_t i = 0; i < figures.size(); ++i)
    if (*figures[i]) (*figures[i])->SetActive(static_cast<int>(i) == shown);
}
