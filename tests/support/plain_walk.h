#pragma once
// The search of a subtree for components without any index: depth first in hierarchy order, this object
// first, live objects only, inactive ones when asked. Tests compare the engine's searches with it.
#include <vector>

#include "engine/core/game_object.h"

namespace test {

template <class T>
void PlainWalk(const eng::GameObject& go, bool includeInactive, std::vector<T*>& out) {
  if (!go.IsAlive() || (!includeInactive && !go.activeInHierarchy())) return;
  for (T* t : go.GetComponents<T>()) out.push_back(t);
  for (eng::Transform* child : go.transform()->children()) PlainWalk(*child->gameObject(), includeInactive, out);
}

template <class T>
std::vector<T*> PlainWalk(const eng::GameObject& go, bool includeInactive) {
  std::vector<T*> out;
  PlainWalk(go, includeInactive, out);
  return out;
}

}  // namespace test
