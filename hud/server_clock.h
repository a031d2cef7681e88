#pragma once
// The server time in whole seconds from the sign-in anchor: the server's time at sign-in plus the unscaled
// application time since, rounded to whole seconds.
#include <cstdint>

struct ServerClock {
  static int64_t Now();
};
