/*
 * Moves a panel down with a drag and lets it spring back. OnBeginDrag stores the starting values
 * that OnDrag works from, and Update calls SpringBack, which CustomSwiper uses too.
 */
#include "core/ui/swipe_hider.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/pointer_input.h"

void SpringBack(eng::Transform* root, const eng::Transform* showPoint, float returnSpeed) {
  if (!eng::Alive(root) || !eng::Alive(showPoint) || eng::ui::PointerInput::anyHeld()) return;
  eng::Vector3 from = root->position();
  // A frame of 0.02 s at speed 15 covers 0.3 of the remaining distance; a 0.1 s frame would give
  // 1.5, and the clamp stops it from overshooting.
  float fraction = eng::Mathf::Clamp(eng::Time::deltaTime() * returnSpeed, 0.0f, 1.0f);
  root->SetPosition(from + (showPoint->position() - from) * fraction);
}

void SwipeHider::OnEnable() {
  if (!_hideButton) return;
  // Keeps repeated enabling from stacking listeners, but also drops those added to the button
  // elsewhere.
  _hideButton->onClick.RemoveAllListeners();
  _hideButton->onClick.AddListener([this] { OnPressed.Raise(); });
}

void SwipeHider::Update() { SpringBack(_root.get(), _showPoint.get(), _returnSpeed); }

void SwipeHider::OnBeginDrag(const eng::ui::PointerEvent& e) {
  _startMousePoint = e.position;
  if (_root && _showPoint) _startOffset = _showPoint->position().y - _root->position().y;
  _isDragDone = false;
}

void SwipeHider::OnDrag(const eng::ui::PointerEvent& e) {
  if (!_root || !_showPoint) return;
  eng::Vector3 show = _showPoint->position();
  float y = std::min(show.y, show.y + (e.position.y - _startMousePoint.y - _startOffset));
  if (_pressPoint && y < _pressPoint->position().y && !_isDragDone) {
    _isDragDone = true;
    OnPressed.Raise();
    // A window that closes at once destroys the panel with it.
    if (!_root) return;
  }
  _root->SetPosition({show.x, y, show.z});
}
