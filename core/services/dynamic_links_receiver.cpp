/*
 * Handles deep links in two directions. While enabled, it passes each incoming link to the log,
 * the trace and, shortened, to analytics. Generate goes the other way: it builds a long link from
 * the settings, requests a short one and reports the outcome from a callback.
 */
#include "core/services/dynamic_links_receiver.h"

#include "core/services/analytics_manager.h"
#include "core/services/deep_link_service.h"
#include "core/services/mail_sender.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/trace.h"
#include "engine/text/string_format.h"

void DynamicLinksReceiver::OnEnable() {
  eng::Trace::Info("DynamicLinksReceiver inited");
  _listener = DeepLinkService::OnLinkReceived.Add(this, [this](const std::string& link) { OnDynamicLink(link); });
}

// The listener captures this, so the id from Add is handed back here to stop calls into a disabled
// component.
void DynamicLinksReceiver::OnDisable() { DeepLinkService::OnLinkReceived.Remove(_listener); }

std::string DynamicLinksReceiver::ShortenedForAnalytics(const std::string& link) {
  // Counted in bytes: 20 pass unchanged, 21 become 19, so a text of exactly 20 was not cut.
  return link.size() > 20 ? link.substr(0, 19) : link;
}

void DynamicLinksReceiver::OnDynamicLink(const std::string& link) {
  eng::Log::Info(eng::Format("Received dynamic link {0}", link));
  eng::Trace::Info(link);
  AnalyticsManager::SendSimpleEvent("OnDynamicLink", "UrlOriginalString", ShortenedForAnalytics(link));
  eng::Log::Info("OnDynamicLink");
}

std::string DynamicLinksReceiver::LongLink() {
  std::string base = eng::Settings::Get("deeplink.base", "https://tarvosa.example/invite");
  std::string domain = eng::Settings::Get("deeplink.domain", "https://link.tarvosa.example/ref");
  std::string ios = eng::Settings::Get("deeplink.ios_bundle", "com.tarvosa.game");
  std::string android = eng::Settings::Get("deeplink.android_package", "com.tarvosa.game");
  // The base is itself a URL placed inside a query, so it is escaped to keep its own separators
  // apart from the outer ones. The domain is the outer address and stays as it is.
  return domain + "/?link=" + MailSender::MyEscapeURL(base) + "&ibi=" + MailSender::MyEscapeURL(ios) +
         "&apn=" + MailSender::MyEscapeURL(android);
}

void DynamicLinksReceiver::Generate() {
  std::string longLink = LongLink();
  eng::Log::Info(eng::Format("Generated Long link: {0}", longLink));
  // Captures nothing, so the callback does not need this component to exist when it runs.
  DeepLinkService::RequestShortLink(longLink, [](const DeepLinkService::ShortLinkResult& result) {
    if (result.cancelled) {
      eng::Log::Error("The short link request was cancelled");
      return;
    }
    if (!result.error.empty()) {
      eng::Log::Error("The short link request failed: " + result.error);
      return;
    }
    eng::Log::Info(eng::Format("Generated short link: {0}", result.shortLink));
    eng::Trace::Info(result.shortLink);
    for (size_t i = 0; i < result.warnings.size(); ++i) {
      std::string line = eng::Format("ShortDynamicLink warning {0}: {1}", static_cast<int>(i), result.warnings[i]);
      eng::Log::Error(line);
      eng::Trace::Info(line);
    }
  });
}
