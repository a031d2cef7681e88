/*
 * Converts floating-point durations to ticks, and ticks to text. FromSeconds goes through
 * FromMilliseconds, so both share its rounding and limits. Apart from those limits, the result is
 * a multiple of 10,000 ticks.
 */
#include "engine/text/time_span.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace eng {

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  if (std::isnan(milliseconds)) return TimeSpan();
  // Half is added away from zero and the rest cut off: 1.5 gives 2, -1.5 gives -2.
  double rounded = std::trunc(milliseconds + (milliseconds >= 0 ? 0.5 : -0.5));
  constexpr double kMaxMilliseconds = static_cast<double>(std::numeric_limits<int64_t>::max() / TicksPerMillisecond);
  // The limits are tested before the cast, because converting a double outside the int64_t range
  // is undefined. Infinities end here too.
  if (rounded >= kMaxMilliseconds) return TimeSpan(std::numeric_limits<int64_t>::max());
  if (rounded <= -kMaxMilliseconds) return TimeSpan(std::numeric_limits<int64_t>::min());
  return TimeSpan(static_cast<int64_t>(rounded) * TicksPerMillisecond);
}

TimeSpan TimeSpan::FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000.0); }

std::string TimeSpan::ToString() const {
  // Negated as unsigned, because the smallest int64_t has no positive counterpart.
  uint64_t ticks = _ticks < 0 ? 0 - static_cast<uint64_t>(_ticks) : static_cast<uint64_t>(_ticks);
  uint64_t days = ticks / TicksPerDay;
  uint64_t rest = ticks % TicksPerDay;
  unsigned hours = static_cast<unsigned>(rest / TicksPerHour);
  unsigned minutes = static_cast<unsigned>(rest / TicksPerMinute % 60);
  unsigned seconds = static_cast<unsigned>(rest / TicksPerSecond % 60);
  unsigned fraction = static_cast<unsigned>(rest % TicksPerSecond);
  char buffer[64];
  int n = std::snprintf(buffer, sizeof buffer, "%s", _ticks < 0 ? "-" : "");
  if (days > 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", hours, minutes, seconds);
  // The ticks below one second are padded to seven digits: 15,000 ticks print as ".0015000".
  if (fraction > 0) std::snprintf(buffer + n, sizeof buffer - n, ".%07u", fraction);
  return buffer;
}

}  // namespace eng
