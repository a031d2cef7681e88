/*
 * Adapts the level table of a settings reply to the key its reader expects, and orders level names
 * by their number.
 */
#include "admin/settings_reply.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/json/record.h"

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values other than EOF, hence the casts for bytes
           // above 127.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<long> LevelNumber(std::string_view key) {
  constexpr std::string_view kPrefix = "level";
  if (key.size() <= kPrefix.size() || key.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  long number = 0;
  const char* end = key.data() + key.size();
  auto [at, ec] = std::from_chars(key.data() + kPrefix.size(), end, number);
  // The digits must reach the end of the key: "level12" gives 12, while "level3x" and a bare
  // "level" give none.
  if (ec != std::errc() || at != end) return std::nullopt;
  return number;
}
}  // namespace

std::string SettingsReply::WithLevelTableAs(const std::string& text, std::string_view key) {
  // Parsing without exceptions turns bad text into a non-object, so it goes back unchanged below.
  eng::json::Document reply = eng::json::Document::parse(text, nullptr, false);
  if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_object()) return text;
  eng::json::Document& data = reply["data"];
  if (data.contains(std::string(key))) return text;
  for (auto it = data.begin(); it != data.end(); ++it) {
    if (!SameIgnoringCase(it.key(), key)) continue;
    // Copied out before the insertion, which may invalidate the iterator; the return right after
    // it ends the loop for the same reason. The old key stays.
    eng::json::Document table = it.value();
    data[std::string(key)] = std::move(table);
    return reply.dump();
  }
  return text;
}

bool SettingsReply::LevelKeyLess(const std::string& a, const std::string& b) {
  const auto na = LevelNumber(a), nb = LevelNumber(b);
  // Puts level2 before level10, which a text comparison would reverse. Equal numbers, as in level1
  // and level01, fall back to the text so that different keys stay distinct.
  if (na && nb) return *na != *nb ? *na < *nb : a < b;
  // Numbered levels come before all other names.
  if (na || nb) return na.has_value();
  return a < b;
}
