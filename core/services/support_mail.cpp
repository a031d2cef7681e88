/*
 * Composes a support request as one text and writes it to the log as a single entry.
 */
#include "core/services/support_mail.h"

#include "engine/core/log.h"

std::string SupportMail::Text(const std::vector<std::string>& addParams) {
  // The empty line ends the header; each extra line brings its own break in front, so none trails.
  std::string text = std::string("Subject: ") + kSubject + "\r\n\r\n" + kGreeting + "\r\n";
  for (const std::string& line : addParams) text += "\r\n" + line;
  return text;
}

void SupportMail::Send(const std::vector<std::string>& addParams) { eng::Log::Info("Support mail:\r\n" + Text(addParams)); }
