/*
 * Splits an absolute http, https, ws or wss URL into scheme, host, port and request target, and
 * answers questions about the host. Parse returns nothing for text it does not accept and
 * otherwise fills in a port, so HostHeader can compare it with the scheme's default. Bracketed
 * IPv6 hosts are stored bare and get their brackets back in the header.
 */
#include "engine/http/url.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace eng {
namespace {
// Null means an unsupported scheme, which Parse turns into a refusal.
const char* DefaultPort(const std::string& scheme) {
  if (scheme == "http" || scheme == "ws") return "80";
  if (scheme == "https" || scheme == "wss") return "443";
  return nullptr;
}
bool AllDigits(std::string_view text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
  auto schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;
  Url url;
  for (char c : text.substr(0, schemeEnd)) url.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char* defaultPort = DefaultPort(url.scheme);
  if (!defaultPort) return std::nullopt;
  std::string_view rest = text.substr(schemeEnd + 3);
  auto authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view target = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  // The target must begin with a slash: "?a=1" becomes "/?a=1" and an empty one becomes "/".
  const bool needsSlash = target.empty() || target[0] != '/';
  url.target.resize(target.size() + (needsSlash ? 1 : 0), '/');
  target.copy(url.target.data() + (needsSlash ? 1 : 0), target.size());
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view port;
  if (!authority.empty() && authority[0] == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    url.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return std::nullopt;
      port = after.substr(1);
    }
  } else {
    // Without a colon, npos makes substr take the whole authority as the host.
    auto colon = authority.rfind(':');
    url.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
  }
  if (url.host.empty()) return std::nullopt;
  if (!port.empty() && !AllDigits(port)) return std::nullopt;
  // A colon with nothing after it also gets the default port.
  url.port = port.empty() ? defaultPort : std::string(port);
  return url;
}

bool Url::IsLoopback() const {
  std::string lower;
  for (char c : host) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, lower.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, lower.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::string Url::HostHeader() const {
  const bool literal6 = host.find(':') != std::string::npos;
  std::string header;
  if (literal6) header += '[';
  header += host;
  if (literal6) header += ']';
  // For https, port 443 is left out and 8443 is appended. The scheme must be one DefaultPort
  // knows, as a string cannot be compared with null.
  if (port != DefaultPort(scheme)) header.append(":").append(port);
  return header;
}

}  // namespace eng
