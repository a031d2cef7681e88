/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position.
 * Setters call AdoptDirectMove, then Store, then Apply: a direct move must be read against the old
 * values before they change. Apply goes down the tree and shares each parent's rectangle through
 * g_applying.
 */
#include "engine/ui/rect_transform.h"

#include <cstring>
#include <vector>

#include "engine/core/game_object.h"

namespace eng::ui {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// Unlike ==, this takes a NaN as equal to the same NaN, so storing it again does not mark the
// layout each time.
bool SameBits(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
Vector2 LerpEach(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// The rectangles being applied, innermost last: their children read them instead of walking up to the
// canvas again. Applying moves positions only, so a rectangle holds while its children are applied.
struct Applying {
  const RectTransform* rt;
  Rect rect;
};
std::vector<Applying> g_applying;
}  // namespace

RectTransform* RectTransform::parentRect() const { return AsRect(parent()); }

Rect RectTransform::rect() const {
  // Only the innermost entry is compared; a rectangle further out is worked out from its parents
  // again.
  if (!g_applying.empty() && g_applying.back().rt == this) return g_applying.back().rect;
  RectTransform* p = parentRect();
  Vector2 parentSize = p ? p->rect().size() : Vector2{};
  // Anchors 0 and 1 add the delta to the parent's size: width 200 and delta -20 give 180. Where
  // the anchors meet, or without a parent rectangle, the delta is the size.
  Vector2 size = Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
  return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  Rect r = rect();
  return {TransformPoint({r.xMin(), r.yMin()}), TransformPoint({r.xMin(), r.yMax()}),
          TransformPoint({r.xMax(), r.yMax()}), TransformPoint({r.xMax(), r.yMin()})};
}

Vector2 RectTransform::Reference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  // The pivot picks the point between the anchors. A parent 200 wide with a centered pivot starts
  // at -100; anchors 0 and 1 with pivot 0.25 give -100 + 50 = -50.
  return pr.min() + Mul(pr.size(), LerpEach(_anchorMin, _anchorMax, _pivot));
}

// A local position other than the one last written here came from a direct move. It becomes the
// anchored position, so the next Apply keeps the move instead of undoing it.
void RectTransform::AdoptDirectMove() const {
  Vector3 local = localPosition();
  if (local.x == _written.x && local.y == _written.y) return;
  _anchored = Vector2{local.x, local.y} - Reference();
  _written = {local.x, local.y};
  const_cast<RectTransform*>(this)->MarkLayoutChanged();
}

void RectTransform::Store(Vector2& field, Vector2 value) {
  if (SameBits(field, value)) return;
  field = value;
  MarkLayoutChanged();
}

Vector2 RectTransform::anchoredPosition() const {
  AdoptDirectMove();
  return _anchored;
}

void RectTransform::Apply() {
  AdoptDirectMove();
  Vector2 p = Reference() + _anchored;
  SetLocalPosition({p.x, p.y, localPosition().z});
  // Remembers this write, so that the next AdoptDirectMove does not take it for a direct move.
  Store(_written, p);
  // rect() is evaluated before the push, while a parent being applied is still the innermost entry
  // and can supply its size.
  g_applying.push_back({this, rect()});
  ApplyChildren();
  g_applying.pop_back();
}

void RectTransform::ApplyChildren() {
  for (Transform* child : children())
    if (auto* rt = AsRect(child)) rt->Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  AdoptDirectMove();
  Store(_anchored, v);
  Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(_anchorMin, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  AdoptDirectMove();
  Store(_anchorMin, min);
  Store(_anchorMax, max);
  Apply();
}

void RectTransform::SetPivot(Vector2 v) {
  AdoptDirectMove();
  Store(_pivot, v);
  Apply();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  AdoptDirectMove();
  Store(_sizeDelta, v);
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* p = parentRect();
  Vector2 parentSize = p ? p->rect().size() : Vector2{};
  Vector2 delta = _sizeDelta;
  // Solves the size formula of rect() for the delta: size 150 in a parent 200 wide with anchors 0
  // and 0.5 gives 150 - 100 = 50.
  if (axis == Axis::Horizontal)
    delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
  else
    delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
  SetSizeDelta(delta);
}

}  // namespace eng::ui
