/*
 * Builds a percent-encoded "mailto:" link from fixed diagnostic lines and the caller's own, then
 * opens it. MailLink does the assembly without side effects, so the text can be examined without
 * opening a mail program.
 */
#include "core/services/mail_sender.h"

#include "core/account/login_controller.h"
#include "core/services/system_info.h"
#include "engine/core/application.h"
#include "engine/core/settings.h"

std::string MailSender::SupportAddress() { return eng::Settings::Get("support.address", "support@tarvosa.example"); }

std::string MailSender::MyEscapeURL(const std::string& url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  // The unsigned type matters: bytes above 127 could be negative as plain char and index outside
  // kHex. "é" in UTF-8 is C3 A9 and becomes "%C3%A9".
  for (unsigned char c : url) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    }
  }
  return escaped;
}

std::string MailSender::MailLink(const std::vector<std::string>& addParams) {
  std::vector<std::string> lines{kGreeting,
                                 "",
                                 "UserID: " + LoginController::LoginResponse.data._id,
                                 "Device: " + SystemInfo::DeviceModel(),
                                 "DeviceName: " + SystemInfo::DeviceName(),
                                 "Time: " + SystemInfo::LocalTimeText()};
  lines.insert(lines.end(), addParams.begin(), addParams.end());
  std::string body;
  // The separator is an already encoded CR LF and is added after escaping; passed through
  // MyEscapeURL, its "%" would turn into "%25" and show up as text.
  for (size_t i = 0; i < lines.size(); ++i) body += (i == 0 ? "" : "%0D%0A") + MyEscapeURL(lines[i]);
  return "mailto:" + SupportAddress() + "?subject=" + MyEscapeURL(kSubject) + "&body=" + body;
}

void MailSender::SendEmail(const std::vector<std::string>& addParams) { eng::Application::OpenURL(MailLink(addParams)); }
