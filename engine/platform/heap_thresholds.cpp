#include "engine/platform/heap_thresholds.h"

#include <malloc.h>

namespace eng::platform {

void FixHeapThresholds() {
  // Blocks from 1 MB up get their own mapping; freed space at a heap's top above 1 MB goes back.
  constexpr int kThreshold = 1 << 20;
  mallopt(M_MMAP_THRESHOLD, kThreshold);
  mallopt(M_TRIM_THRESHOLD, kThreshold);
}

void ReturnFreedHeap() { malloc_trim(0); }

}  // namespace eng::platform
