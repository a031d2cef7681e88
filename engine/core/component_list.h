#pragma once
// The components of one scene object, owned, in the order they were added. The first three (a transform,
// a mesh and its renderer: what nearly every object of the city carries) are held in the list itself;
// with a fourth they all move to the heap.
#include <cstdint>
#include <memory>

namespace eng {

class Component;

class ComponentList {
 public:
  ComponentList() = default;
  // Frees the components, first to last.
  ~ComponentList();
  ComponentList(const ComponentList&) = delete;
  ComponentList& operator=(const ComponentList&) = delete;

  Component* const* begin() const { return data(); }
  Component* const* end() const { return data() + _size; }
  uint32_t size() const { return _size; }
  Component* operator[](uint32_t i) const { return data()[i]; }

  // Adding may move the components' places: pointers into the list are then stale.
  void Add(std::unique_ptr<Component> component);
  // Takes the component out and frees it.
  void Free(Component* component);

 private:
  static constexpr uint32_t kInPlace = 3;
  Component* const* data() const { return _capacity > kInPlace ? _heap : _inPlace; }
  Component** data() { return _capacity > kInPlace ? _heap : _inPlace; }

  union {
    Component* _inPlace[kInPlace] = {};
    Component** _heap;
  };
  uint32_t _size = 0;
  uint32_t _capacity = kInPlace;
};

}  // namespace eng
