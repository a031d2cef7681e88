#pragma once
// Transform of a UI element: a rectangle placed relative to its parent's rectangle by anchors, a pivot,
// an anchored position and a size delta. The anchored position is the pivot's offset from the anchor
// reference point; moving the transform directly (SetPosition, SetLocalPosition) moves it too.
#include <array>

#include "engine/core/transform.h"
#include "engine/math/rect.h"

namespace eng::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
 public:
  RectTransform() { _isRect = true; }
  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return _pivot; }
  void SetPivot(Vector2 v);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 v);
  // Sets sizeDelta so that the rectangle has this size along the axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space: the pivot is the origin.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right in world space.
  std::array<Vector3, 4> worldCorners() const;
  // The parent's rectangle transform, if it has one.
  RectTransform* parentRect() const;

  // Writes the local position from the anchored position against the parent's current rectangle and
  // does the same below. Setters call it; the layout pass calls it over every canvas.
  void Apply();

 private:
  // Stores a layout value; a value bit for bit equal to the current one marks nothing.
  void Store(Vector2& field, Vector2 value);
  Vector2 Reference() const;
  void AdoptDirectMove() const;
  void ApplyChildren();

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100, 100};
  mutable Vector2 _anchored;
  mutable Vector2 _written;  // local x, y as last written by Apply
};

// The transform as a rectangle, or null when it is not one (no cast).
inline RectTransform* AsRect(Transform* t) { return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr; }

}  // namespace eng::ui
