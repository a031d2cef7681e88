#pragma once
// The raid windows' countdown text: "[-][d.]hh:mm:ss" from now to a server time in seconds.
#include <cstdint>
#include <string>

#include "engine/text/time_span.h"

inline std::string RaidTimeText(int64_t until, int64_t now) {
  return eng::TimeSpan((until - now) * eng::TimeSpan::TicksPerSecond).ToString();
}
