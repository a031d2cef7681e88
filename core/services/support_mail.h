#pragma once
// The support mail of "Send Report": subject "TARVOSA SUPPORT", the greeting, then the caller's
// diagnostic lines, separated by CR LF. Until the mail link exists, sending writes the mail to the log.
#include <string>
#include <vector>

class SupportMail {
 public:
  static constexpr const char* kSubject = "TARVOSA SUPPORT";
  static constexpr const char* kGreeting = "Hello! How can we help you?";

  static std::string Text(const std::vector<std::string>& addParams);
  static void Send(const std::vector<std::string>& addParams);
};
