#pragma once
// glibc raises its mmap and trim thresholds each time a large block is freed (up to 32 MB), and from then
// on keeps freed blocks below them in the heap, resident. Fixing the thresholds returns the process's
// short-lived large blocks (the navigation build's grids, large reply buffers) to the system when freed.
namespace eng::platform {

// Call once, before the first large allocation.
void FixHeapThresholds();

}  // namespace eng::platform
