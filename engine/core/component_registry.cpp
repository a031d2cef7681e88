/*
 * Keeps an unordered array in which each component knows its own index, so Add and Remove need no
 * search. All restores the order when it is next asked for, and a static table leads from ids back
 * to registries.
 */
#include "engine/core/component_registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/game_object.h"

namespace eng {

ComponentRegistry** ComponentRegistry::Table() {
  static ComponentRegistry* table[kMaxRegistries + 1] = {};
  return table;
}

ComponentRegistry::ComponentRegistry() {
  static uint8_t made = 0;
  // Ids are not given out again after a registry is destroyed, so the limit counts every one ever
  // made.
  if (made == kMaxRegistries) {
    std::fprintf(stderr, "More than %d component registries\n", kMaxRegistries);
    std::abort();
  }
  _id = ++made;
  Table()[_id] = this;
}

ComponentRegistry::~ComponentRegistry() { Table()[_id] = nullptr; }

ComponentRegistry* ComponentRegistry::ById(uint8_t id) { return id <= kMaxRegistries ? Table()[id] : nullptr; }

void ComponentRegistry::Add(Component* component) {
  component->_registryIndex = static_cast<uint32_t>(_components.size());
  _components.push_back(component);
  _sorted = false;
  _revision = Next();
}

void ComponentRegistry::Remove(Component* component) {
  const size_t index = component->_registryIndex;
  if (index >= _components.size() || _components[index] != component) return;
  // The last component fills the gap: removing B from A B C D leaves A D C, with D now at index 1.
  _components[index] = _components.back();
  _components[index]->_registryIndex = static_cast<uint32_t>(index);
  _components.pop_back();
  _sorted = false;
  _revision = Next();
}

// One counter serves all registries, so no two of them share a revision.
uint64_t ComponentRegistry::Next() {
  static uint64_t clock = 0;
  return ++clock;
}

const std::vector<Component*>& ComponentRegistry::All() {
  if (_sorted) return _components;
  std::sort(_components.begin(), _components.end(), [](const Component* a, const Component* b) {
    const size_t ia = a->gameObject()->_worldIndex, ib = b->gameObject()->_worldIndex;
    return ia != ib ? ia < ib : a->GetInstanceID() < b->GetInstanceID();
  });
  // Sorting moved the components; with stale indices Remove would not recognise them and would
  // leave them listed.
  for (size_t i = 0; i < _components.size(); ++i) _components[i]->_registryIndex = static_cast<uint32_t>(i);
  _sorted = true;
  return _components;
}

}  // namespace eng
