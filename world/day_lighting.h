#pragma once
// The authored day of the city: the day clock with its lighting periods (night, dawn, morning, day, evening,
// dusk, late night), the build lighting and the street lamps it lights.
#include <vector>

#include "world/time_of_day.h"

class DayLighting {
 public:
  static std::vector<TimeOfDay::Period> Periods();
  static TimeOfDay::Period BuildPeriod();
  // The day clock object of the scene.
  static TimeOfDay* Build();
};
