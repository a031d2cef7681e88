#include "engine/ui/layout_size.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace eng::ui {

float PreferredSize(const RectTransform* rt, Axis axis) {
  GameObject* go = rt->gameObject();
  bool horizontal = axis == Axis::Horizontal;
  for (auto* e : go->GetComponents<LayoutElement>()) {
    if (!e->isActiveAndEnabled()) continue;
    float v = horizontal ? e->preferredWidth() : e->preferredHeight();
    if (v >= 0) return v;
  }
  for (auto* g : go->GetComponents<LayoutGroup>())
    if (g->isActiveAndEnabled()) return g->PreferredSize(axis);
  for (auto* t : go->GetComponents<Text>())
    if (t->isActiveAndEnabled()) return horizontal ? t->preferredWidth() : t->preferredHeight();
  Rect r = rt->rect();
  return horizontal ? r.width : r.height;
}

}  // namespace eng::ui
