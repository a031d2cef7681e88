#pragma once
// The settings reply's level table under the key a record reads it by: the server's key is matched without
// regard to letter case ("LevelSettings" or "levelSettings").
#include <string>
#include <string_view>

class SettingsReply {
 public:
  // The reply text with its data's level table under key; the text as it was when it is not a JSON object
  // or has no such table.
  static std::string WithLevelTableAs(const std::string& text, std::string_view key);
  // Level keys in the order of their numbers ("level2" before "level10"); other keys after, by name.
  static bool LevelKeyLess(const std::string& a, const std::string& b);
};
