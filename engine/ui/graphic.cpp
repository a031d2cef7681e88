/*
 * Answers questions about a drawn element that depend on its place in the hierarchy: its
 * rectangle, its canvas, its combined alpha and whether a screen point hits it.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

RectTransform* Graphic::rectTransform() const { return AsRect(transform()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

float Graphic::visibleAlpha() const { return _color.a * CanvasGroup::AlphaAt(transform()); }

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  // rect() has the pivot as its origin, so the point is brought into the same local space before
  // the comparison.
  Vector3 local = rt->InverseTransformPoint(screen);
  Rect r = rt->rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace eng::ui
