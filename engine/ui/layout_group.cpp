/*
 * Measures and places the children of a row or column. PreferredSize and Arrange both start from
 * LayoutChildren and take sizes from ChildSize, so the size reported upward is built from the same
 * child sizes that are laid out. Nested groups are measured through the free PreferredSize, which
 * calls back into the member of that name.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_size.h"

namespace eng::ui {
namespace {
// ForEachLayoutKind returns false when a callback stopped it, so the negation means that an active
// element asking to be ignored was met.
bool IgnoresLayout(const GameObject& go) {
  return !go.ForEachLayoutKind<LayoutElement>(layout_kind::kLayoutElement,
                                              [](LayoutElement* e) { return !(e->isActiveAndEnabled() && e->ignoreLayout()); });
}

// The first live fitter, as GetComponent finds it.
ContentSizeFitter* FirstFitter(const GameObject& go) {
  ContentSizeFitter* found = nullptr;
  go.ForEachLayoutKind<ContentSizeFitter>(layout_kind::kContentSizeFitter, [&](ContentSizeFitter* f) {
    found = f;
    return false;
  });
  return found;
}
float Along(Vector2 v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }
}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform()->children()) {
    auto* rt = AsRect(child);
    if (rt && Alive(rt) && rt->gameObject()->activeSelf() && !IgnoresLayout(*rt->gameObject())) out.push_back(rt);
  }
  return out;
}

// A child counts with its current size unless the group controls the axis or the child's first
// fitter is active and fits that axis.
float LayoutGroup::ChildSize(RectTransform* child, Axis axis) const {
  bool controlled = axis == Axis::Horizontal ? _controlWidth : _controlHeight;
  if (controlled) return eng::ui::PreferredSize(child, axis);
  if (auto* fitter = FirstFitter(*child->gameObject()); fitter && fitter->isActiveAndEnabled() && fitter->Fits(axis))
    return eng::ui::PreferredSize(child, axis);
  return Along(child->rect().size(), axis);
}

float LayoutGroup::PreferredSize(Axis axis) const {
  auto children = LayoutChildren();
  float content = 0;
  for (RectTransform* c : children) {
    float s = ChildSize(c, axis);
    content = axis == _axis ? content + s : std::max(content, s);
  }
  // Gaps lie only between children: three of 20 with spacing 5 give 60 + 10 = 70. The test for
  // empty is needed because size() - 1 would wrap around at zero.
  if (axis == _axis && !children.empty()) content += _spacing * static_cast<float>(children.size() - 1);
  float pad = axis == Axis::Horizontal ? _padding.left + _padding.right : _padding.top + _padding.bottom;
  return content + pad;
}

void LayoutGroup::Arrange() {
  auto* self = AsRect(transform());
  if (!self) return;
  auto children = LayoutChildren();
  Rect area = self->rect();
  Vector2 inner{area.width - _padding.left - _padding.right, area.height - _padding.top - _padding.bottom};
  Vector2 fraction{HorizontalFraction(_childAlignment), VerticalFractionFromTop(_childAlignment)};
  // All sizes are measured before the first child is moved, since the cursor's start depends on
  // their total.
  std::vector<Vector2> sizes;
  float total = 0;
  for (RectTransform* c : children) {
    sizes.push_back({ChildSize(c, Axis::Horizontal), ChildSize(c, Axis::Vertical)});
    total += Along(sizes.back(), _axis);
  }
  if (!children.empty()) total += _spacing * static_cast<float>(children.size() - 1);
  bool horizontal = _axis == Axis::Horizontal;
  // The alignment fraction decides how much of the free space goes before the block: inner 100,
  // total 70 and fraction 0.5 start at 15.
  float cursor = horizontal ? (inner.x - total) * fraction.x : (inner.y - total) * fraction.y;
  for (size_t i = 0; i < children.size(); ++i) {
    Vector2 size = sizes[i];
    // Offset of the child's top-left corner from the inner area's top-left, x right and y down.
    Vector2 offset = horizontal ? Vector2{cursor, (inner.y - size.y) * fraction.y}
                                : Vector2{(inner.x - size.x) * fraction.x, cursor};
    cursor += Along(size, _axis) + _spacing;
    RectTransform* c = children[i];
    Vector2 pivot = c->pivot();
    // With both anchors on the parent's top-left corner, the size delta is the size itself and
    // positions count from that corner.
    c->SetAnchors({0, 1}, {0, 1});
    c->SetSizeDelta(size);
    // Turns the top-left corner, y down, into the pivot's position, y up. Left padding 10, offset
    // 15, width 20 and pivot 0.5 give x = 35; top padding 10, offset 0 and height 40 give y = -30.
    c->SetAnchoredPosition({_padding.left + offset.x + pivot.x * size.x,
                            -(_padding.top + offset.y) - (1 - pivot.y) * size.y});
  }
}

}  // namespace eng::ui
