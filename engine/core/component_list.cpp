/*
 * Stores the pointers in place or on the heap, with _capacity as the only sign of which union
 * member is in use.
 */
#include "engine/core/component_list.h"

#include <algorithm>

#include "engine/core/component.h"

namespace eng {

ComponentList::~ComponentList() {
  Component** items = data();
  for (uint32_t i = 0; i < _size; ++i) delete items[i];
  if (_capacity > kInPlace) delete[] _heap;
}

void ComponentList::Add(std::unique_ptr<Component> component) {
  if (_size == _capacity) {
    const uint32_t capacity = 2 * _capacity;
    auto* grown = new Component*[capacity];
    // The copy comes before _heap is set, because _heap shares its bytes with the in-place
    // pointers.
    std::copy_n(data(), _size, grown);
    if (_capacity > kInPlace) delete[] _heap;
    _heap = grown;
    _capacity = capacity;
  }
  data()[_size++] = component.release();
}

void ComponentList::Free(Component* component) {
  Component** items = data();
  Component** end = items + _size;
  Component** at = std::find(items, end, component);
  if (at == end) return;
  std::copy(at + 1, end, at);
  // The component leaves the list before its destructor runs; the capacity stays as it was.
  --_size;
  delete component;
}

}  // namespace eng
