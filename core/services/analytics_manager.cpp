/*
 * Turns game events into two differently shaped messages and hands both to AnalyticsServices. The
 * named events at the end pick the event name and parameter names, then go through SendSimpleEvent
 * or SendDedicated. Each of these logs the event, takes the common parameters from the current
 * profile, builds a typed list for the primary service and a merged map for the app-event service.
 * The class keeps no state of its own, so a change to the login data shows up in the next event.
 */
#include "core/services/analytics_manager.h"

#include <algorithm>
#include <climits>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/log.h"
#include "engine/text/number_format.h"

namespace {
// Widens to 64 bits before clamping, so 3000000000 becomes 2147483647 instead of wrapping to a
// negative number.
template <class Number>
int Int32(Number value) {
  return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(value), INT_MIN, INT_MAX));
}

// The common parameters in their order; the dedicated events leave out "IsProdServer".
AnalyticsParameters CommonParameters(bool withProdServer) {
  // Read from the login response at each call and copied into the list, so an event already built
  // does not change when the profile does.
  const auto& profile = LoginController::LoginResponse.data;
  AnalyticsParameters common{{"PlayerName", profile.name},
                             {"PlayerLevel", Int32(profile.level)},
                             {"PlayerExperience", Int32(profile.experience)},
                             {"RegionId", profile.regionId},
                             {"BusinessRating", static_cast<float>(profile.rating)}};
  // Sent as 1 or 0 because AnalyticsValue has no bool alternative.
  if (withProdServer) common.emplace_back("IsProdServer", NetworkController::IsProdServer ? 1 : 0);
  return common;
}

// Text, integer and float become typed parameters; any other value is left out.
void AddPrimary(std::vector<PrimaryParameter>& list, const AnalyticsParameters& parameters) {
  // Nothing is merged here: a name that is both common and own appears twice in the primary list,
  // while AddValues keeps one entry for it.
  for (const auto& [name, value] : parameters) {
    if (auto* text = std::get_if<std::string>(&value))
      list.push_back({name, *text});
    else if (auto* number = std::get_if<int>(&value))
      list.push_back({name, static_cast<int64_t>(*number)});
    else if (auto* real = std::get_if<float>(&value))
      list.push_back({name, static_cast<double>(*real)});
  }
}

std::string ValueText(const AnalyticsValue& value) {
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  if (auto* number = std::get_if<int>(&value)) return std::to_string(*number);
  if (auto* real = std::get_if<float>(&value)) return eng::NumberFormat::Format(*real);
  // The other three alternatives have been ruled out by now, so this get finds the record. Its
  // text appears in the log although AddPrimary drops it.
  return std::get<AnalyticsRecord>(value).json;
}

// One log line per event with its own parameters.
void LogSent(const std::string& eventName, const AnalyticsParameters& own) {
  std::string line = "Analytics event " + eventName;
  for (const auto& [name, value] : own) line += " " + name + "=" + ValueText(value);
  eng::Log::Info(line);
}

// Merges while keeping the order of first appearance. With A=1, B=2 in the map, adding A=5, C=3
// gives A=5, B=2, C=3. An own parameter therefore overrides a common one of the same name but
// keeps its place.
void AddValues(AnalyticsParameters& map, const AnalyticsParameters& parameters) {
  for (const auto& [name, value] : parameters) {
    auto same = std::find_if(map.begin(), map.end(), [&name = name](const auto& entry) { return entry.first == name; });
    if (same != map.end())
      same->second = value;
    else
      map.emplace_back(name, value);
  }
}

// own parameters first at the primary service, common ones first at the app-event service.
void SendDedicated(const std::string& eventName, const AnalyticsParameters& own) {
  LogSent(eventName, own);
  AnalyticsParameters common = CommonParameters(false);
  PrimaryEvent primary{eventName, {}};
  AddPrimary(primary.parameters, own);
  AddPrimary(primary.parameters, common);
  AnalyticsServices::LogEvent(std::move(primary));
  // Copies the common list as the starting map, and own values are merged into it afterwards.
  // Swapping the two would let common values win over own ones.
  AppEvent appEvent{eventName, common};
  AddValues(appEvent.values, own);
  AnalyticsServices::LogAppEvent(std::move(appEvent));
}
}  // namespace

void AnalyticsManager::SendSimpleEvent(const std::string& eventName, const Parameters& subParametrsDictionary) {
  LogSent(eventName, subParametrsDictionary);
  AnalyticsParameters common = CommonParameters(true);
  PrimaryEvent primary{eventName, {}};
  AddPrimary(primary.parameters, common);
  AddPrimary(primary.parameters, subParametrsDictionary);
  AnalyticsServices::LogEvent(std::move(primary));
  // The common list is moved away here, so the primary parameters must have been built from it
  // before this line.
  AppEvent appEvent{eventName, std::move(common)};
  AddValues(appEvent.values, subParametrsDictionary);
  AnalyticsServices::LogAppEvent(std::move(appEvent));
}

void AnalyticsManager::SendSimpleEvent(const std::string& eventName, const std::string& eventParamName,
                                       Value eventParamValue) {
  // The short forms only pack their arguments into a list and call the first overload, which keeps
  // logging and merging in one place.
  SendSimpleEvent(eventName, Parameters{{eventParamName, std::move(eventParamValue)}});
}

void AnalyticsManager::SendSimpleEvent(const std::string& eventName, const std::string& eventParamName1,
                                       Value eventParamValue1, const std::string& eventParamName2,
                                       Value eventParamValue2) {
  SendSimpleEvent(eventName,
                  Parameters{{eventParamName1, std::move(eventParamValue1)}, {eventParamName2, std::move(eventParamValue2)}});
}

void AnalyticsManager::StreetAdded() { SendSimpleEvent("StreetAdded", "NewStreetAdded", std::string("done")); }

void AnalyticsManager::NewBuild(const std::string& buildInstanceId, const std::string& buildName) {
  SendSimpleEvent("NewBuildAdded", "BuildInstanceId", buildInstanceId, "BuildName", buildName);
}

void AnalyticsManager::BuildLevelUp(const std::string& buildId, int reachedLevel) {
  // The level goes out as text and so becomes a text parameter at the primary service, unlike
  // BuildLevel in RemoveBuild, which stays an integer.
  SendSimpleEvent("BuildLevelUp", "BuildId", buildId, "ReachedLevel", std::to_string(reachedLevel));
}

void AnalyticsManager::BusinessRatingChanged(int actualBr, int newBr) {
  // Both ratings are text as well, while the common BusinessRating is a float.
  SendSimpleEvent("BusinessRatingChanged", "ActualBr", std::to_string(actualBr), "NewBr", std::to_string(newBr));
}

void AnalyticsManager::NewPerking(const std::string& negativePerkId, const std::string& positivePerkId,
                                  int positivePerkCost, const std::string& positivePerkOwnerId,
                                  const std::string& reason) {
  // The cost stays an int, so AddPrimary sends it as a 64-bit integer parameter.
  SendDedicated("NewPerking", {{"NegativePerkId", negativePerkId},
                               {"PositivePerkId", positivePerkId},
                               {"PositivePerkCost", positivePerkCost},
                               {"PositivePerkOwnerId", positivePerkOwnerId},
                               {"Reason", reason}});
}

void AnalyticsManager::RemoveBuild(const std::string& buildId, int buildLevel, bool isHavePerkConnections) {
  // The flag is spelled out as a word, so both services receive text and not a number.
  SendDedicated("RemoveBuild", {{"BuildId", buildId},
                                {"BuildLevel", buildLevel},
                                {"IsHavePerkConnections", std::string(isHavePerkConnections ? "true" : "false")}});
}
