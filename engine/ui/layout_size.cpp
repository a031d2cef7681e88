/*
 * Searches one kind of component after another and ends at the first active one that has a value.
 * A layout group answers by measuring its children, which may lead back here for each of them.
 */
#include "engine/ui/layout_size.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace eng::ui {

float PreferredSize(const RectTransform* rt, Axis axis) {
  GameObject* go = rt->gameObject();
  bool horizontal = axis == Axis::Horizontal;
  float size = 0;
  // Returning false stops the walk and makes ForEachLayoutKind return false, which the callers
  // below read as found.
  auto found = [&](float v) {
    size = v;
    return false;
  };
  // A negative value is passed over for this axis only, so an element can set the width and leave
  // the height to a group or text.
  if (!go->ForEachLayoutKind<LayoutElement>(layout_kind::kLayoutElement, [&](LayoutElement* e) {
        float v = horizontal ? e->preferredWidth() : e->preferredHeight();
        return !(e->isActiveAndEnabled() && v >= 0) || found(v);
      }))
    return size;
  if (!go->ForEachLayoutKind<LayoutGroup>(layout_kind::kLayoutGroup, [&](LayoutGroup* g) {
        return !g->isActiveAndEnabled() || found(g->PreferredSize(axis));
      }))
    return size;
  if (!go->ForEachLayoutKind<Text>(layout_kind::kText, [&](Text* t) {
        return !t->isActiveAndEnabled() || found(horizontal ? t->preferredWidth() : t->preferredHeight());
      }))
    return size;
  Rect r = rt->rect();
  return horizontal ? r.width : r.height;
}

}  // namespace eng::ui
