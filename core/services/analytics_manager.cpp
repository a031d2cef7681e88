#include "core/services/analytics_manager.h"

#include "engine/core/log.h"
#include "engine/text/number_format.h"

namespace {
std::string ValueText(const AnalyticsManager::Value& value) {
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  if (auto* number = std::get_if<int>(&value)) return std::to_string(*number);
  return eng::NumberFormat::Format(std::get<float>(value));
}
}  // namespace

void AnalyticsManager::SendSimpleEvent(const std::string& eventName, const Parameters& subParametrsDictionary) {
  std::string line = "Analytics event " + eventName;
  for (const auto& [name, value] : subParametrsDictionary) line += " " + name + "=" + ValueText(value);
  eng::Log::Info(line);
}

void AnalyticsManager::SendSimpleEvent(const std::string& eventName, const std::string& eventParamName,
                                       Value eventParamValue) {
  SendSimpleEvent(eventName, Parameters{{eventParamName, std::move(eventParamValue)}});
}

void AnalyticsManager::StreetAdded() { SendSimpleEvent("StreetAdded", "NewStreetAdded", std::string("done")); }
