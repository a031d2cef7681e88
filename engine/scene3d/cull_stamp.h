#pragma once
// Grows with every change of what deciding whether a mesh renderer is drawn reads, other than
// transforms, layers and the list of enabled renderers: a renderer's materials set, a mesh filter added,
// destroyed or given another mesh, a mesh's bounds.
#include <cstdint>

namespace eng {

class CullStamp {
 public:
  static uint64_t now() { return _stamp; }
  static void Raise() { ++_stamp; }

 private:
  static inline uint64_t _stamp = 0;
};

}  // namespace eng
