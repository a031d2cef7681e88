#include "admin/action_debug.h"

#include <cmath>
#include <limits>

#include "core/util/debug_c.h"
#include "engine/core/time.h"
#include "engine/math/random.h"

void ActionDebug::DebugBuild(const std::string& message, const std::string& buildId) {
  if (!Tracing(buildId)) return;
  // The seed wraps instead of overflowing on a long run; the generator is the panel's own.
  const double seed = std::fmod(std::nearbyint(eng::Time::timeAsDouble() * 10000.0),
                                static_cast<double>(std::numeric_limits<int>::max()));
  eng::RandomGenerator generator(static_cast<uint32_t>(seed));
  DebugBuild(message, buildId, generator.ColorHSV(0, 1, 1, 1, 1, 1));
}

void ActionDebug::DebugBuild(const std::string& message, const std::string& buildId, eng::Color color) {
  if (Tracing(buildId)) DebugC::Log(message, color);
}
