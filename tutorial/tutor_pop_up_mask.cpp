/*
 * Darkens the screen around one interface rectangle by resizing four panels about it on each tick.
 * Init chooses the target and whether a tap on a close button hides the mask; Update then follows
 * the target as it moves or changes size.
 */
#include "tutorial/tutor_pop_up_mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void TutorPopUpMask::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
}

void TutorPopUpMask::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void TutorPopUpMask::Update() {
  if (!_rectTrans || !_background || !_leftMask || !_rightMask || !_upMask || !_downMask) return;
  // As used below, corner 0 is bottom left, 1 top left, 2 top right and 3 bottom right.
  const auto corners = _rectTrans->worldCorners();  // screen pixels
  const eng::Vector3 c0 = corners[0], c1 = corners[1], c2 = corners[2], c3 = corners[3];
  const float s = _mainCanvas ? _mainCanvas->scaleFactor() : 1;
  const eng::Vector2 back = _background->rect().size();
  // Corners are in pixels and panel sizes in canvas units, so corners are divided by s. At scale
  // 2, with a background 400 units wide and a target from x 200 to x 600, the left panel is 100
  // wide, the right one 400 - 300 = 100, and the upper and lower ones 200.
  _leftMask->SetSizeWithCurrentAnchors(eng::ui::Axis::Horizontal, c0.x / s);
  _rightMask->SetSizeWithCurrentAnchors(eng::ui::Axis::Horizontal, back.x - c3.x / s);
  const float width = (c2.x - c1.x) / s;
  // Positions are in pixels, unlike sizes, so here the background's height is multiplied by s.
  _upMask->SetPosition({c0.x, back.y * s, _upMask->position().z});
  _upMask->SetSizeWithCurrentAnchors(eng::ui::Axis::Horizontal, width);
  _upMask->SetSizeWithCurrentAnchors(eng::ui::Axis::Vertical, back.y - c1.y / s);
  _downMask->SetPosition({c0.x, 0, _downMask->position().z});
  _downMask->SetSizeWithCurrentAnchors(eng::ui::Axis::Horizontal, width);
  _downMask->SetSizeWithCurrentAnchors(eng::ui::Axis::Vertical, c0.y / s);
}

void TutorPopUpMask::Init(eng::ui::RectTransform* targetRect, bool hideOnCkick) {
  _rectTrans = targetRect;
  for (const auto& button : _closeButtons) {
    if (!button) continue;
    // The listener is attached in both cases; this flag alone decides whether a tap closes the
    // mask.
    button->SetInteractable(hideOnCkick);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { Hide(); });
  }
}

void TutorPopUpMask::SetInvisBlocker(bool state) {
  if (_invisBlocker) _invisBlocker->SetActive(state);
}

void TutorPopUpMask::SetColor(eng::Color newColor) {
  for (const auto* panel : {&_leftMask, &_rightMask, &_upMask, &_downMask})
    if (*panel)
      if (auto* image = (*panel)->gameObject()->GetComponent<eng::ui::Image>()) image->SetColor(newColor);
}
