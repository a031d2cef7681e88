/*
 * Pins the text and arithmetic of TimeSpan and the custom patterns of FormatDateTime. The span
 * tests cover sign, rounding and the ends of the tick range; the date test formats one fixed day
 * and varies the hour.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/text/date_format.h"
#include "engine/text/time_span.h"

namespace eng {
namespace {

// 90061 is 86400 + 3600 + 60 + 1, hence "1.01:01:01". A fraction shows only when it is not zero,
// with seven digits. Half a millisecond rounds away from zero to a whole one, and NaN counts as
// zero.
TEST(TimeSpan, DefaultText) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0, "00:00:00"},
               {59, "00:00:59"},
               {3725, "01:02:05"},
               {90061, "1.01:01:01"},
               {-59, "-00:00:59"},
               {-90061, "-1.01:01:01"},
               {1.5, "00:00:01.5000000"},
               {0.0005, "00:00:00.0010000"},
               {-0.0005, "-00:00:00.0010000"},
               {std::numeric_limits<double>::quiet_NaN(), "00:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).ToString(), c.text) << c.seconds;
}

TEST(TimeSpan, ComponentsAndTotals) {
  TimeSpan span = TimeSpan::FromSeconds(90061.25);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 1);
  EXPECT_EQ(span.Minutes(), 1);
  EXPECT_EQ(span.Seconds(), 1);
  EXPECT_EQ(span.Milliseconds(), 250);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 90061.25);
  // Parts carry the sign of the span: -3725 s is minus 1 h 2 min 5 s.
  EXPECT_EQ(TimeSpan::FromSeconds(-3725).Hours(), -1);
  EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(), "1.02:03:04");
  // 90 seconds carry over into 1:30, so the difference is -30 s.
  EXPECT_EQ((TimeSpan(0, 0, 1, 0) - TimeSpan(0, 0, 0, 90)).ToString(), "-00:00:30");
  EXPECT_LT(TimeSpan(0, 0, 0, 1), TimeSpan(0, 0, 0, 2));
  // Too large a value stops at the largest tick count and does not wrap.
  EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), std::numeric_limits<int64_t>::max());
  // The magnitude of this tick count does not fit in int64_t.
  EXPECT_EQ(TimeSpan::FromTicks(std::numeric_limits<int64_t>::min()).ToString(), "-10675199.02:48:05.4775808");
}

TEST(DateFormat, CustomPatterns) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  // Months count from 0, so 2 is March. The weekday is set by hand because nothing here derives it
  // from the date.
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_wday = 2;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  struct Case {
    const char* pattern;
    // On the 12-hour clock, hour 0 prints as 12 AM and hour 13 as 1 P.
    int hour;
    const char* text;
  } cases[] = {{"dd.MM.yyyy HH:mm:ss", 7, "05.03.2024 07:08:09"},
               {"d/M/yy h:mm tt", 7, "5/3/24 7:08 AM"},
               {"h:mm tt", 0, "12:08 AM"},
               {"h:mm t", 13, "1:08 P"},
               {"ddd, dd MMM yyyy", 7, "Tue, 05 Mar 2024"},
               {"dddd MMMM", 7, "Tuesday March"},
               {"HH:mm:ss.fff", 7, "07:08:09.045"},
               {"'Day' d \\d", 7, "Day 5 d"},
               {"yyyy-MM-dd", 23, "2024-03-05"}};
  for (const auto& c : cases) {
    t.tm_hour = c.hour;
    // std::tm holds no fraction, so the 45 milliseconds go in separately and "fff" pads them to
    // 045.
    EXPECT_EQ(FormatDateTime(t, c.pattern, 45), c.text) << c.pattern;
  }
}

}  // namespace
}  // namespace eng
