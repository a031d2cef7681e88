/*
 * Halves the construction time still to run and writes seconds as a clock text.
 */
#include "tutorial_scripted/construction_countdown.h"

#include <cmath>

#include "engine/text/number_format.h"

float ConstructionCountdown::Start(int64_t buildingTime, int progress) {
  const float total = static_cast<float>(buildingTime);
  // 200 seconds at 25 percent: (200 - 50) * 0.5 = 75.
  return (total + static_cast<float>(progress) * -0.01f * total) * 0.5f;
}

std::string ConstructionCountdown::Clock(float seconds) {
  // 75 seconds split into 1 and 15, shown as "01:15".
  const int64_t minutes = static_cast<int64_t>(std::floor(seconds / 60));
  const int64_t rest = static_cast<int64_t>(std::lround(std::fmod(seconds, 60.0f)));
  return eng::NumberFormat::Format(minutes, "00") + ":" + eng::NumberFormat::Format(rest, "00");
}
