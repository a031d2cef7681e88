/*
 * Turns bools and integers into JSON text and back; text that is not exactly one such value,
 * surrounding blanks aside, gives none.
 */
#include "core/util/player_prefs_extra.h"

#include <charconv>

namespace {
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
}  // namespace

namespace prefs_json {

std::string ToText(bool value) { return value ? "true" : "false"; }

std::string ToText(int64_t value) { return std::to_string(value); }

std::optional<bool> Boolean(std::string_view text) {
  text = Trimmed(text);
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<int64_t> Integer(std::string_view text, int64_t min, int64_t max) {
  text = Trimmed(text);
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12.5" stops at the point and gives none, as do empty
  // text, a leading "+" and digits that overflow int64_t.
  if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace prefs_json
