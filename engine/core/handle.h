#pragma once
// Weak handle to a scene object or component. It reads as none once the object is destroyed, also
// after a scene reload and when the memory has been reused by a new object.
#include <memory>

#include "engine/core/object.h"

namespace eng {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : _life(other.LifeCell()), _ptr(other.Raw()) {}

  Handle& operator=(T* p) {
    Reset(p);
    return *this;
  }

  T* get() const { return (_life && _life->alive) ? _ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void Reset(T* p = nullptr) {
    if (p && p->IsAlive()) {
      _life = static_cast<const Object*>(p)->Life();
      _ptr = p;
    } else {
      _life.reset();
      _ptr = nullptr;
    }
  }

  // For conversions between handle types.
  const std::shared_ptr<Liveness>& LifeCell() const { return _life; }
  T* Raw() const { return _ptr; }

 private:
  std::shared_ptr<Liveness> _life;
  T* _ptr = nullptr;
};

}  // namespace eng
