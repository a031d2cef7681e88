/*
 * Moves a content rectangle behind a viewport by drag, by inertia or by a normalized position.
 * Drag handlers write the anchored position at once, while LateUpdate measures the drag's speed
 * and turns it into a glide after release. Edges are kept by moving first, then measuring where
 * the content landed and adding the correction from ClampOffset. That correction is in viewport
 * units, so the content's parent space needs the same scale and axes.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace eng::ui {
namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = _viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* view = viewport();
  return view ? view->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* content = _content.get();
  RectTransform* view = viewport();
  if (!content || !view) return {};
  auto corners = content->worldCorners();
  Vector3 min = view->InverseTransformPoint(corners[0]);
  Vector3 max = view->InverseTransformPoint(corners[2]);
  Vector2 lo{std::fmin(min.x, max.x), std::fmin(min.y, max.y)};
  Vector2 hi{std::fmax(min.x, max.x), std::fmax(min.y, max.y)};
  Vector2 viewSize = ViewBounds().size();
  Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float missing = At(viewSize, axis) - (At(hi, axis) - At(lo, axis));
    if (missing > 0) {
      // The pivot decides where small content rests: in a view 100 high, content 60 high with
      // pivot 1 gets all 40 missing units below it and so stays at the top.
      At(lo, axis) -= missing * At(pivot, axis);
      At(hi, axis) += missing * (1 - At(pivot, axis));
    }
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
  Vector2 offset;
  if (_movementType == MovementType::Unrestricted) return offset;
  Rect view = ViewBounds(), content = ContentBounds();
  bool enabled[2] = {_horizontal, _vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    float min = At(content.min(), axis) + At(delta, axis);
    float max = At(content.max(), axis) + At(delta, axis);
    float minOffset = At(view.min(), axis) - min;
    float maxOffset = At(view.max(), axis) - max;
    // A negative minOffset is a gap at the low edge: content from 10 to 210 in a view from 0 to
    // 100 gives -10. Padded content is no smaller than the view, so one correction per axis is
    // enough.
    if (minOffset < -0.001f) At(offset, axis) = minOffset;
    else if (maxOffset > 0.001f) At(offset, axis) = maxOffset;
  }
  return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect view = ViewBounds(), content = ContentBounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = At(content.size(), axis) - At(view.size(), axis);
    float before = At(view.min(), axis) - At(content.min(), axis);
    // With a view from 0 to 100 and content from -50 to 250, 50 of the 200 hidden units lie before
    // the view, giving 0.25. With nothing hidden the division is skipped and the answer is 0 or 1.
    At(out, axis) = hidden > 0.001f ? before / hidden : (before > 0.001f ? 1.0f : 0.0f);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  RectTransform* content = _content.get();
  if (!content) return;
  Rect view = ViewBounds(), bounds = ContentBounds();
  Vector2 anchored = content->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    float target = At(p, axis);
    if (std::isnan(target)) continue;
    float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    float wantedMin = At(view.min(), axis) - target * hidden;
    At(anchored, axis) += wantedMin - At(bounds.min(), axis);
  }
  content->SetAnchoredPosition(anchored);
  // Keeps LateUpdate from measuring this jump as drag speed.
  _previousPosition = anchored;
}

Vector2 ScrollRect::PointerInContentParent(Vector2 screen) const {
  Transform* parent = _content ? _content->parent() : nullptr;
  Vector3 local = parent ? parent->InverseTransformPoint(screen) : Vector3(screen);
  return {local.x, local.y};
}

// Needs a content that is set; callers check that first.
void ScrollRect::MoveContentTo(Vector2 anchored) {
  RectTransform* content = _content.get();
  Vector2 current = content->anchoredPosition();
  if (!_horizontal) anchored.x = current.x;
  if (!_vertical) anchored.y = current.y;
  content->SetAnchoredPosition(anchored);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!_content || !isActiveAndEnabled()) return;
  _dragging = true;
  _velocity = {};
  _pointerStart = PointerInContentParent(e.pressPosition);  // the content stays under the finger
  _contentStart = _content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!_dragging || !_content) return;
  // Worked out from the drag's start, so a pointer that overshot an edge must come back before the
  // content follows.
  Vector2 target = _contentStart + (PointerInContentParent(e.position) - _pointerStart);
  MoveContentTo(target);
  MoveContentTo(_content->anchoredPosition() + ClampOffset({}));
}

void ScrollRect::OnEndDrag(const PointerEvent&) { _dragging = false; }

void ScrollRect::OnDisable() {
  _dragging = false;
  _velocity = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* content = _content.get();
  float dt = Time::unscaledDeltaTime();
  if (!content || dt <= 0) return;
  Vector2 position = content->anchoredPosition();
  if (!_dragging && (_velocity.x != 0 || _velocity.y != 0)) {
    if (!_inertia) {
      _velocity = {};
    } else {
      for (int axis = 0; axis < 2; ++axis) {
        float& v = At(_velocity, axis);
        // The power of dt makes the slowdown independent of frame rate: at 0.135, half a second
        // leaves about 0.37 of the speed.
        v *= std::pow(_decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        At(position, axis) += v * dt;
      }
      MoveContentTo(position);
      Vector2 offset = ClampOffset({});
      // An axis that met an edge stops, while the other may glide on.
      if (offset.x != 0) _velocity.x = 0;
      if (offset.y != 0) _velocity.y = 0;
      MoveContentTo(content->anchoredPosition() + offset);
    }
  }
  Vector2 now = content->anchoredPosition();
  if (_dragging && _inertia) {
    Vector2 measured = (now - _previousPosition) / dt;
    // Blending keeps one uneven frame from setting the release speed, and holding still lets the
    // speed fade.
    _velocity = Vector2::Lerp(_velocity, measured, dt * 10);
  }
  _previousPosition = now;
}

}  // namespace eng::ui
