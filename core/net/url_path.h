#pragma once
// Server paths built from ids: an id becomes one path segment, percent-encoded, so that no id can reach
// another endpoint or add a query.
#include <optional>
#include <string>
#include <string_view>

class UrlPath {
 public:
  // ASCII letters, digits and "-_~" stay; every other byte becomes %XX, "." too. An empty id, "." and ".."
  // are refused (none): a server may resolve "%2E%2E" as "..".
  static std::optional<std::string> Segment(std::string_view id);
};
