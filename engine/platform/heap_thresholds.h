#pragma once
// glibc raises its mmap threshold to the size of each mapped block freed (up to 32 MB) and its trim
// threshold to twice that, and from then on keeps freed blocks below them in its heaps, resident (the
// free top of a worker thread's heap stays even through malloc_trim). Fixed thresholds return the
// short-lived large blocks (the navigation build's grids, large reply buffers) to the system when freed.
namespace eng::platform {

// Call once, before the first large allocation.
void FixHeapThresholds();
// Gives the free pages inside the heaps back to the system, not only the free tops above the threshold:
// after a burst of short-lived allocations (the start-up's scene build, replies and navigation build)
// they stay resident otherwise. Takes about half a millisecond.
void ReturnFreedHeap();

}  // namespace eng::platform
