#pragma once
// The countdown of the first construction: half of the construction time not yet elapsed, shown as minutes
// and seconds.
#include <cstdint>
#include <string>

class ConstructionCountdown {
 public:
  // buildingTime in seconds, progress in percent.
  static float Start(int64_t buildingTime, int progress);
  // "mm:ss": the minutes truncated, the rest of the minute rounded to the nearest second.
  static std::string Clock(float seconds);
};
