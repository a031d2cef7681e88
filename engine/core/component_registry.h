#pragma once
// The enabled components of one kind, listed as FindObjectsOfType lists them (by object creation, then
// by component order). Kinds looked up every frame keep one: their constructor joins it, and the world
// adds a component when its OnEnable runs and takes it out when its OnDisable runs.
#include <cstdint>
#include <vector>

namespace eng {

class Component;

class ComponentRegistry {
 public:
  // At most kMaxRegistries in a process; components name theirs by its id.
  static constexpr int kMaxRegistries = 15;
  ComponentRegistry();
  ~ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;
  // 1 .. kMaxRegistries.
  uint8_t id() const { return _id; }
  // The registry with that id; none for 0 or one destroyed.
  static ComponentRegistry* ById(uint8_t id);

  void Add(Component* component);
  void Remove(Component* component);
  // Sorted again only after a change.
  const std::vector<Component*>& All();
  // Moves with every Add and Remove, to a value no registry had before: a list taken from All() holds the
  // same components in the same order while the revision stays.
  uint64_t revision() const { return _revision; }

 private:
  std::vector<Component*> _components;
  bool _sorted = true;
  uint64_t _revision = Next();
  uint8_t _id;
  static uint64_t Next();
  static ComponentRegistry** Table();
};

}  // namespace eng
