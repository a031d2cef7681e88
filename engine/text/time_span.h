/*
 * Holds a duration as one signed 64-bit tick count, from which the component and total accessors
 * derive their values by division. A component is what remains after the next larger unit is taken
 * out, while a total is the whole span in one unit, with its fraction. Comparison and arithmetic
 * use the tick count alone, so it does not matter how a span was built.
 */
#pragma once
// A duration in ticks of 100 ns. Text as "[-][d.]hh:mm:ss[.fffffff]".
#include <compare>
#include <cstdint>
#include <string>

namespace eng {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr int64_t TicksPerDay = TicksPerHour * 24;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
  // The tick constants are int64_t, so the products are computed in 64 bits. Arguments may exceed
  // their usual range: 90 minutes reads back as Hours() 1 and Minutes() 30.
  constexpr TimeSpan(int days, int hours, int minutes, int seconds)
      : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  // Rounded to whole milliseconds, half away from zero; NaN gives zero, out-of-range values the limits.
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

  constexpr int64_t Ticks() const { return _ticks; }
  // Components truncate towards zero and carry the sign of the span.
  constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
  // A span of -90 minutes gives Hours() -1 and Minutes() -30.
  constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
  // The cast comes before the division to keep the fraction: 36 hours gives 1.5 days.
  constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

  // The result must fit in int64_t; only the From functions taking a double stop at the limits.
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
  constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
  // The defaulted operator also supplies ==, and both compare _ticks.
  constexpr auto operator<=>(const TimeSpan&) const = default;

  std::string ToString() const;

 private:
  int64_t _ticks = 0;
};

}  // namespace eng
