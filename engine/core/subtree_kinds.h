#pragma once
// Counts of chosen component kinds per subtree, so that a search of a subtree for such a component can
// leave out the branches that hold none.
//
// A component class opts in with `static constexpr int kSubtreeKind = n;` (0 <= n < kSubtreeKindSlots)
// and a call of CountInSubtree(kSubtreeKind) in its constructor; classes derived from it count as it.
// Every transform keeps, per kind, how many components of that kind sit on its object and on the objects
// below it, from the component's attachment to its object until it is freed (destroyed components count
// until the end of the frame frees them). A zero count therefore proves that no live component of the
// kind is there. Two classes may share a slot: their branches are then left out only when both are absent.
#include <cstdint>

namespace eng {

inline constexpr int kSubtreeKindSlots = 4;

// The slot of T, or -1 when T's components are not counted.
template <class T>
constexpr int SubtreeKindOf() {
  if constexpr (requires { T::kSubtreeKind; }) {
    static_assert(T::kSubtreeKind >= 0 && T::kSubtreeKind < kSubtreeKindSlots, "no such subtree kind slot");
    return T::kSubtreeKind;
  } else {
    return -1;
  }
}

struct SubtreeKindCounts {
  uint32_t n[kSubtreeKindSlots] = {};

  bool any() const {
    for (uint32_t v : n)
      if (v) return true;
    return false;
  }
  void Add(const SubtreeKindCounts& other, bool subtract) {
    for (int k = 0; k < kSubtreeKindSlots; ++k) n[k] = subtract ? n[k] - other.n[k] : n[k] + other.n[k];
  }
  // One component with these kind bits.
  void Add(uint8_t kinds, bool subtract) {
    for (int k = 0; k < kSubtreeKindSlots; ++k)
      if (kinds & (1u << k)) n[k] = subtract ? n[k] - 1 : n[k] + 1;
  }
};

}  // namespace eng
