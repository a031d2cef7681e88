#pragma once
// The day's main quest: when it was made (local time, ISO 8601), how many daily quests were rewarded since,
// and whether its own reward was taken.
#include <ctime>
#include <optional>
#include <string>

#include "engine/json/record.h"

struct MainQuest {
  std::string Date;
  int QuestCount = 0;
  bool IsTaken = false;
  TARVOSA_RECORD(Date, QuestCount, IsTaken)

  static constexpr int kReward = 3000;

  // A record made at time.
  static MainQuest MadeAt(std::time_t time);
  // "yyyy-MM-ddTHH:mm:ss" in local time, independent of the device's culture.
  static std::string FormatDate(std::time_t time);
  // The moment such a text names; none for any other text.
  static std::optional<std::time_t> ParseDate(const std::string& text);
};
