#pragma once
// A short test-name-safe label for a table case: letters and digits kept, the rest as '_'.
#include <string>
#include <cctype>
#include <string_view>

namespace test {

inline std::string Label(std::string_view text) {
  std::string label;
  for (char c : text.substr(0, 40)) label += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return label;
}

}  // namespace test
