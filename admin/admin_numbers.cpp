/*
 * Parses trimmed field text strictly and writes the result only when the whole text was used; on
 * failure the caller's value stays unchanged.
 */
#include "admin/admin_numbers.h"

#include <charconv>
#include <cmath>

namespace {
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus, so a leading plus is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}
}  // namespace

bool AdminNumbers::ReadInteger(std::string_view text, int64_t& out) {
  text = Trimmed(text);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool AdminNumbers::ReadDecimal(std::string_view input, double& out) {
  std::string text(Trimmed(input));
  // "0,5" becomes "0.5". With a point present the comma stays, so "1,234.5" is rejected.
  if (const auto comma = text.find(','); comma != std::string::npos && text.find('.') == std::string::npos)
    text[comma] = '.';
  double value = 0;
  // The fixed format takes no exponent: "1e5" stops at the "e" and fails the end check.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

std::string AdminNumbers::FormatDecimal(double value) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof(text), value).ptr;
  return std::string(text, end);
}
