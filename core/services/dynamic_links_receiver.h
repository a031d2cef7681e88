#pragma once
// Reports every deep link that opened the app to the log, the developers' info panel and analytics.
// Generate() builds the referral link from the settings "deeplink.base", "deeplink.domain",
// "deeplink.ios_bundle" and "deeplink.android_package" and asks the service for its short form.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

class DynamicLinksReceiver : public eng::Component {
 public:
  DynamicLinksReceiver() { _ticks = false; }
  void OnEnable() override;
  void OnDisable() override;

  void Generate();
  // The link text the analytics event carries: longer than 20 characters, its first 19.
  static std::string ShortenedForAnalytics(const std::string& link);
  static std::string LongLink();

 private:
  void OnDynamicLink(const std::string& link);

  eng::ListenerId _listener = 0;
};
