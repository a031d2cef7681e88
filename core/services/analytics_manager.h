#pragma once
// Analytics events by name with their own parameters. For now events are only written to the log;
// the two analytics services plug in here.
#include <string>
#include <utility>
#include <variant>
#include <vector>

class AnalyticsManager {
 public:
  using Value = std::variant<std::string, int, float>;
  using Parameters = std::vector<std::pair<std::string, Value>>;

  static void SendSimpleEvent(const std::string& eventName, const Parameters& subParametrsDictionary = {});
  static void SendSimpleEvent(const std::string& eventName, const std::string& eventParamName, Value eventParamValue);
  // The player tapped a street extension, which opens a segment.
  static void StreetAdded();
};
