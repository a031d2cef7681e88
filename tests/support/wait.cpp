/*
 * Polls on the calling thread, pausing 5 ms between rounds.
 */
#include "tests/support/wait.h"

#include <thread>

#include "engine/core/main_thread.h"

namespace test {

bool RunFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    eng::MainThread::Drain();
    // Tested before the deadline, so even a limit of zero gives one drain and one check.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void RunFramesFor(std::chrono::milliseconds duration) {
  RunFramesUntil([] { return false; }, duration);
}

}  // namespace test
