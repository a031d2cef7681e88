/*
 * Stores each event twice: as a line in the log file and in a bounded in-memory queue per service.
 * Both log methods first build the JSON parameters, then call Append, then Keep. Primary and
 * AppEvents expose the live queues by reference, so later events and Clear change what a holder
 * sees.
 */
#include "core/services/analytics_services.h"

#include <fstream>

#include "engine/json/json_write.h"
#include "engine/prefs/app_data.h"

namespace {
std::deque<PrimaryEvent> primaryEvents;
std::deque<AppEvent> appEvents;

template <class T>
void Keep(std::deque<T>& events, T event) {
  events.push_back(std::move(event));
  // One event is added per call, so dropping one is enough: the 1001st pushes out the oldest.
  if (events.size() > AnalyticsServices::kKeptEvents) events.pop_front();
}

template <class Variant>
eng::json::Document ValueJson(const Variant& value) {
  return std::visit(
      [](const auto& v) -> eng::json::Document {
        // A record has no JSON form of its own, so its text is handed over, unparsed.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, AnalyticsRecord>)
          return v.json;
        else
          return v;
      },
      value);
}

void Append(const char* service, const std::string& name, eng::json::Document parameters) {
  auto path = eng::AppData::ResolvePath(AnalyticsServices::kLogFile);
  // Without a path only the file line is skipped; the caller still keeps the event in memory.
  if (!path) return;
  eng::json::Document line = eng::json::Document::object();
  line["service"] = service;
  line["event"] = name;
  line["parameters"] = std::move(parameters);
  std::ofstream file(*path, std::ios::app);
  file << eng::json::Dump(line) << '\n';
}
}  // namespace

void AnalyticsServices::LogEvent(PrimaryEvent event) {
  eng::json::Document parameters = eng::json::Document::array();
  for (const PrimaryParameter& parameter : event.parameters)
    parameters.push_back(eng::json::Document::array({parameter.name, ValueJson(parameter.value)}));
  Append("primary", event.name, std::move(parameters));
  // Moved last, since the lines above still read the event.
  Keep(primaryEvents, std::move(event));
}

void AnalyticsServices::LogAppEvent(AppEvent event) {
  eng::json::Document values = eng::json::Document::object();
  for (const auto& [name, value] : event.values) values[name] = ValueJson(value);
  Append("app-event", event.name, std::move(values));
  Keep(appEvents, std::move(event));
}

const std::deque<PrimaryEvent>& AnalyticsServices::Primary() { return primaryEvents; }
const std::deque<AppEvent>& AnalyticsServices::AppEvents() { return appEvents; }

void AnalyticsServices::Clear() {
  primaryEvents.clear();
  appEvents.clear();
}
