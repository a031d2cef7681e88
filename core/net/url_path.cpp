/*
 * Turns an id into a single percent-encoded path segment, or none when it could not stand as one.
 */
#include "core/net/url_path.h"

#include "engine/core/log.h"

std::optional<std::string> UrlPath::Segment(std::string_view id) {
  if (id.empty() || id == "." || id == "..") {
    eng::Log::Error("The id \"" + std::string(id) + "\" cannot name a path segment");
    return std::nullopt;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string segment;
  segment.reserve(id.size());
  for (char c : id) {
    // Unsigned, so that bytes above 127 give table indexes of 0 to 15: 0xC3 splits into 12 and 3
    // and is written %C3.
    const auto byte = static_cast<unsigned char>(c);
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alnum || c == '-' || c == '_' || c == '~') {
      segment += c;
    } else {
      segment += '%';
      segment += kHex[byte >> 4];
      segment += kHex[byte & 0x0F];
    }
  }
  return segment;
}
