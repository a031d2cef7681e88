#pragma once
// Analytics events: every event goes to both analytics services (see AnalyticsServices) with the common
// player parameters of the profile at the moment of sending, followed by the event's own parameters.
#include <string>

#include "core/services/analytics_services.h"

class AnalyticsManager {
 public:
  using Value = AnalyticsValue;
  using Parameters = AnalyticsParameters;

  static void SendSimpleEvent(const std::string& eventName, const Parameters& subParametrsDictionary = {});
  static void SendSimpleEvent(const std::string& eventName, const std::string& eventParamName, Value eventParamValue);
  static void SendSimpleEvent(const std::string& eventName, const std::string& eventParamName1, Value eventParamValue1,
                              const std::string& eventParamName2, Value eventParamValue2);

  static void StreetAdded();
  static void NewBuild(const std::string& buildInstanceId, const std::string& buildName);
  static void BuildLevelUp(const std::string& buildId, int reachedLevel);
  static void BusinessRatingChanged(int actualBr, int newBr);
  // The two dedicated events carry the common parameters without "IsProdServer".
  static void NewPerking(const std::string& negativePerkId, const std::string& positivePerkId, int positivePerkCost,
                         const std::string& positivePerkOwnerId, const std::string& reason);
  static void RemoveBuild(const std::string& buildId, int buildLevel, bool isHavePerkConnections);
};
