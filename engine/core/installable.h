#pragma once
// An interface that a lower layer declares and calls and a part above it implements: the part installs its
// implementation while it can answer, and the caller finds none (null) otherwise.
namespace eng {

template <class Interface>
class Installable {
 public:
  // The installed implementation; null while none is.
  static Interface* Installed() { return _installed; }
  // Installs an implementation (null removes it); returns the previous one.
  static Interface* Install(Interface* implementation) {
    Interface* previous = _installed;
    _installed = implementation;
    return previous;
  }

 protected:
  ~Installable() = default;

 private:
  static inline Interface* _installed = nullptr;
};

}  // namespace eng
