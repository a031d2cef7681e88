#pragma once
// The support mail: a "mailto:" link to the support address (setting "support.address") with the subject
// "TARVOSA SUPPORT", the greeting, the diagnostic lines and the caller's lines, handed to the system's URL
// opener. Every line is percent-encoded, line breaks included, so no text can add recipients or break the link.
#include <string>
#include <vector>

class MailSender {
 public:
  static constexpr const char* kSubject = "TARVOSA SUPPORT";
  static constexpr const char* kGreeting = "Hello! How can we help you?";

  static void SendEmail(const std::vector<std::string>& addParams);
  // The whole link SendEmail opens.
  static std::string MailLink(const std::vector<std::string>& addParams);
  // Percent-encoding for a URL: every byte but letters, digits and "-._~", a blank as "%20".
  static std::string MyEscapeURL(const std::string& url);
  static std::string SupportAddress();
};
