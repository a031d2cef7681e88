#pragma once
// The enabled components of one kind, listed as FindObjectsOfType lists them (by object creation, then
// by component order). Kinds looked up every frame keep one: their constructor joins it, and the world
// adds a component when its OnEnable runs and takes it out when its OnDisable runs.
#include <vector>

namespace eng {

class Component;

class ComponentRegistry {
 public:
  void Add(Component* component);
  void Remove(Component* component);
  // Sorted again only after a change.
  const std::vector<Component*>& All();

 private:
  std::vector<Component*> _components;
  bool _sorted = true;
};

}  // namespace eng
