/*
 * Works out the combined effect of canvas groups on an object by walking from it up to the root.
 * The three queries share ForEachGroup and start from 1 or true, so an object without groups is
 * unaffected. Nothing is cached, so a changed group counts from the next query on.
 */
#include "engine/ui/canvas_group.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace eng::ui {
namespace {
template <class F>
void ForEachGroup(const Transform* t, F&& f) {
  for (; t; t = t->parent())
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
      if (g->isActiveAndEnabled()) f(*g);
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::isnan(alpha) ? 0.0f : std::fmin(std::fmax(alpha, 0.0f), 1.0f); }

float CanvasGroup::AlphaAt(const Transform* t) {
  float a = 1;
  ForEachGroup(t, [&](const CanvasGroup& g) { a *= g._alpha; });
  return a;
}

bool CanvasGroup::InteractableAt(const Transform* t) {
  bool v = true;
  ForEachGroup(t, [&](const CanvasGroup& g) { v = v && g._interactable; });
  return v;
}

bool CanvasGroup::RaycastsAt(const Transform* t) {
  bool v = true;
  ForEachGroup(t, [&](const CanvasGroup& g) { v = v && g._blocksRaycasts; });
  return v;
}

}  // namespace eng::ui
