#pragma once
// An interface that a lower layer declares and calls and a part above it implements: the part installs its
// implementation while it can answer, and the caller finds none (null) otherwise. An interface whose virtual
// functions carry answers of their own (stand-ins, defaults) is called through Current().
namespace eng {

template <class Interface>
class Installable {
 public:
  // The installed implementation; null while none is.
  static Interface* Installed() { return _installed; }
  // The installed implementation, or the interface's own answers while none is.
  static Interface& Current() {
    static Interface own;
    return _installed ? *_installed : own;
  }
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
