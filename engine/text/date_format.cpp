/*
 * Walks the pattern once, taking each stretch of one repeated character as a run whose length
 * selects the form of the field. Quoted text and escapes advance the index themselves and bypass
 * the common step at the loop's end. Values are read from the std::tm as they stand, without
 * normalising.
 */
#include "engine/text/date_format.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

std::string Padded(long value, size_t width) {
  char buffer[32];
  // The width is a minimum, so 12 at width 1 stays "12".
  std::snprintf(buffer, sizeof buffer, "%0*ld", static_cast<int>(width), value);
  return buffer;
}

std::string Name(const char* const* names, int count, int index, size_t run) {
  // An index outside the table gives no text instead of reading past its end.
  if (index < 0 || index >= count) return {};
  std::string name = names[index];
  return run == 3 ? name.substr(0, 3) : name;
}
}  // namespace

std::string FormatDateTime(const std::tm& t, std::string_view pattern, int millisecond) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    long year = t.tm_year + 1900L;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    switch (c) {
      case 'd':
        out += run <= 2 ? Padded(t.tm_mday, run) : Name(kDays, 7, t.tm_wday, run);
        break;
      case 'M':
        out += run <= 2 ? Padded(t.tm_mon + 1, run) : Name(kMonths, 12, t.tm_mon, run);
        break;
      case 'y':
        out += run <= 2 ? Padded(year % 100, run) : Padded(year, run);
        break;
      case 'h': out += Padded(hour12, std::min<size_t>(run, 2)); break;
      case 'H': out += Padded(t.tm_hour, std::min<size_t>(run, 2)); break;
      case 'm': out += Padded(t.tm_min, std::min<size_t>(run, 2)); break;
      case 's': out += Padded(t.tm_sec, std::min<size_t>(run, 2)); break;
      case 'f':
        // Seven digits are built and then cut, not rounded: 45 ms gives "0450000", so "ff" prints
        // "04".
        out += Padded(static_cast<long>(millisecond) * 10000, 7).substr(0, std::min<size_t>(run, 7));
        break;
      case 't': out += (t.tm_hour < 12 ? std::string("AM") : std::string("PM")).substr(0, run == 1 ? 1 : 2); break;
      case '\'':
      case '"': {
        size_t end = pattern.find(c, i + 1);
        // An unclosed quote takes the rest of the pattern as text.
        if (end == std::string_view::npos) end = pattern.size();
        out += pattern.substr(i + 1, end - i - 1);
        i = end + 1;
        continue;
      }
      case '\\':
        if (i + 1 < pattern.size()) out += pattern[i + 1];
        // Steps over the escaped character too; a lone backslash at the end prints nothing.
        i += 2;
        continue;
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace eng
