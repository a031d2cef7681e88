#pragma once
// The parts of an absolute http(s) or ws(s) address.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Url {
  std::string scheme;  // lower case
  std::string host;    // without the brackets of an IPv6 literal
  std::string port;    // the scheme's default when the address names none
  std::string target;  // path and query, at least "/"

  static std::optional<Url> Parse(std::string_view text);
  bool Secure() const { return scheme == "https" || scheme == "wss"; }
  bool IsLoopback() const;
  // Host and port as the Host header carries them.
  std::string HostHeader() const;
};

}  // namespace eng
