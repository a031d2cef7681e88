#pragma once
// Numbers typed into the editors' fields. A whole-number field takes digits with an optional sign and
// nothing else ("1.5", "0,5" do not read); a decimal field also takes a fraction with '.' or ','.
#include <cstdint>
#include <string>
#include <string_view>

class AdminNumbers {
 public:
  static bool ReadInteger(std::string_view text, int64_t& out);
  static bool ReadDecimal(std::string_view text, double& out);
  // The shortest text that reads back as value ("4", "1.5").
  static std::string FormatDecimal(double value);
};
