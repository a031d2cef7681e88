#pragma once
// Date and time text from a broken-down local time with custom patterns in the invariant culture:
// d dd ddd dddd (day, short and long day name), M MM MMM MMMM, y yy yyyy, h hh (12-hour), H HH, m mm,
// s ss, f..fffffff (fraction of the second), t tt (AM/PM), quoted '...' or "..." text and '\' escapes;
// every other character is copied. Example: "dd.MM.yyyy HH:mm:ss".
#include <ctime>
#include <string>
#include <string_view>

namespace eng {

std::string FormatDateTime(const std::tm& time, std::string_view pattern, int millisecond = 0);

}  // namespace eng
