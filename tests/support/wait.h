#pragma once
// Runs frames (MainThread::Drain) until a condition holds or the time is up.
#include <chrono>
#include <functional>

namespace test {

bool RunFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));
// Runs frames for the whole duration.
void RunFramesFor(std::chrono::milliseconds duration);

}  // namespace test
