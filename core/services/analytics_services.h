#pragma once
// The two analytics back-ends: the primary service takes an event name with typed parameters, the
// social-login platform's app-event service an event name with a map of values. No analytics service exists
// on this machine, so each is a sink: it keeps what it received, in order (the last kKeptEvents), and appends
// every event as one JSON line to "analytics.log" in the app's data folder.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A parameter value of a type neither service types itself (a record), as JSON text.
struct AnalyticsRecord {
  std::string json;
  bool operator==(const AnalyticsRecord&) const = default;
};
using AnalyticsValue = std::variant<std::string, int, float, AnalyticsRecord>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

struct PrimaryParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;  // text, integer or floating-point parameter
  bool operator==(const PrimaryParameter&) const = default;
};

struct PrimaryEvent {
  std::string name;
  std::vector<PrimaryParameter> parameters;
};

struct AppEvent {
  std::string name;
  AnalyticsParameters values;  // a map: a repeated name replaces the earlier value in place
};

class AnalyticsServices {
 public:
  static constexpr size_t kKeptEvents = 1000;
  static constexpr const char* kLogFile = "analytics.log";

  static void LogEvent(PrimaryEvent event);
  static void LogAppEvent(AppEvent event);

  static const std::deque<PrimaryEvent>& Primary();
  static const std::deque<AppEvent>& AppEvents();
  static void Clear();
};
