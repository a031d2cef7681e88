/*
 * Builds the quest record and turns its date into text and back, both in local time, so a saved
 * date names another moment if the device's time zone changes.
 */
#include "tutorial/main_quest.h"

#include <cstdio>

#include "engine/text/date_format.h"

MainQuest MainQuest::MadeAt(std::time_t time) { return MainQuest{FormatDate(time), 0, false}; }

std::string MainQuest::FormatDate(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return eng::FormatDateTime(local, "yyyy-MM-dd'T'HH:mm:ss");
}

std::optional<std::time_t> MainQuest::ParseDate(const std::string& text) {
  std::tm local{};
  int consumed = 0;
  // %n stores the number of characters read, so trailing text is refused: "2024-05-01T10:00:00Z"
  // reads 19 of 20.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday,
                  &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) != 6 ||
      static_cast<size_t>(consumed) != text.size())
    return std::nullopt;
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  // -1 lets mktime work out whether summer time applies.
  local.tm_isdst = -1;
  // mktime rewrites its argument, so a copy is compared with the input: 30 February comes back as
  // 1 March and is refused. The hour is not compared, since a clock change may shift it, while an
  // hour such as 25 already changes the day.
  std::tm normalized = local;
  std::time_t time = std::mktime(&normalized);
  // A field out of its range (month 13, day 32) would be carried into the next one: not a date.
  if (time == -1 || normalized.tm_year != local.tm_year || normalized.tm_mon != local.tm_mon ||
      normalized.tm_mday != local.tm_mday || normalized.tm_min != local.tm_min || normalized.tm_sec != local.tm_sec)
    return std::nullopt;
  return time;
}
