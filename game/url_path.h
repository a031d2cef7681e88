#pragma once
// Server paths built from ids: an id becomes one path segment, percent-encoded, so that no id can reach
// another endpoint or add a query.
#include <string>
#include <string_view>

class UrlPath {
 public:
  // ASCII letters, digits and "-_~" stay; every other byte becomes %XX, "." too, so no id reads as "..".
  static std::string Segment(std::string_view id);
};
