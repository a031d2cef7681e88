#pragma once
// Small shared queries and formats of durations, numbers and interface positions.
#include <string>

#include "engine/text/time_span.h"

class Extentions {
 public:
  // Compact duration: days, hours, minutes, seconds each followed by its splitter; the days part is not
  // limited by clamp, the others are, and zero parts are left out when clearZeros is set.
  static std::string ToShortForm(eng::TimeSpan timeSpan, int clamp, const std::string& daySplitter,
                                 const std::string& hourSplitter, const std::string& minuteSplitter,
                                 const std::string& secondsSplitter, bool clearZeros);
  // Digits grouped by three with blanks; with signature a "+" precedes positive values.
  static std::string Space(int value, bool signature);
  static std::string Space(float value, bool signature);
  static std::string Space(const std::string& value);
};
