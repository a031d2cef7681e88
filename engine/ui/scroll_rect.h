#pragma once
// A scroll view: dragging moves the content inside the viewport on the enabled axes; after release the
// content keeps moving with its velocity, slowed by the deceleration rate (the fraction of velocity left
// after one second), when inertia is on. Clamped movement keeps the content covering the viewport.
// The content should be a child of the viewport (or of the scroll view itself, when no viewport is set).
#include "engine/core/handle.h"
#include "engine/math/rect.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  RectTransform* content() const { return _content.get(); }
  void SetContent(RectTransform* rt) { _content = rt; }
  // The visible area; the scroll view's own rectangle when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* rt) { _viewport = rt; }
  bool horizontal() const { return _horizontal; }
  void SetHorizontal(bool v) { _horizontal = v; }
  bool vertical() const { return _vertical; }
  void SetVertical(bool v) { _vertical = v; }
  MovementType movementType() const { return _movementType; }
  void SetMovementType(MovementType m) { _movementType = m; }
  bool inertia() const { return _inertia; }
  void SetInertia(bool v) { _inertia = v; }
  float decelerationRate() const { return _decelerationRate; }
  void SetDecelerationRate(float v) { _decelerationRate = v; }

  // Content velocity in its parent's units per second.
  Vector2 velocity() const { return _velocity; }
  void SetVelocity(Vector2 v) { _velocity = v; }
  // True from a drag's begin to its end.
  bool dragging() const { return _dragging; }

  // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  Rect ViewBounds() const;
  // The content's rectangle in viewport space, grown to the viewport's size where it is smaller.
  Rect ContentBounds() const;
  // Offset that brings the content back inside when it is moved by delta.
  Vector2 ClampOffset(Vector2 delta) const;
  Vector2 PointerInContentParent(Vector2 screen) const;
  void MoveContentTo(Vector2 anchored);

  Handle<RectTransform> _content, _viewport;
  bool _horizontal = true, _vertical = true;
  MovementType _movementType = MovementType::Clamped;
  bool _inertia = true;
  float _decelerationRate = 0.135f;
  Vector2 _velocity;
  bool _dragging = false;
  Vector2 _pointerStart, _contentStart, _previousPosition;
};

}  // namespace eng::ui
