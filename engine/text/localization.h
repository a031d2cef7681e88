#pragma once
// Interface texts by key, one table per language, looked up in the current language. A missing key
// gives the key itself and is logged once per key. Get with arguments substitutes "{0}" tokens
// (see Format).
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/text/string_format.h"

namespace eng {

class Localization {
 public:
  static void SetLanguage(const std::string& language);
  static const std::string& CurrentLanguage();
  static std::vector<std::string> Languages();

  static std::string Get(const std::string& key);
  template <typename... Args>
  static std::string Get(const std::string& key, Args&&... args) {
    return Format(Get(key), std::forward<Args>(args)...);
  }
  static bool HasKey(const std::string& key);

  static void SetText(const std::string& language, const std::string& key, const std::string& text);
  // Replaces every entry of the language's table by the map's pairs (any map of string to string).
  template <typename Map>
  static void ReplaceTable(const std::string& language, const Map& entries) {
    ClearTable(language);
    for (const auto& [key, text] : entries) SetText(language, key, text);
  }
  static void ClearTable(const std::string& language);
  // Replaces the tables of every language column of a tab-separated file (see ParseLocalizationTsv);
  // false, with the tables unchanged, when the file has no valid header.
  static bool LoadTsv(std::string_view text);
  // Drops every table and the missing-key log memory; the language goes back to "English".
  static void Reset();

 private:
  struct State {
    std::string language = "English";
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> tables;
    std::unordered_set<std::string> reportedMissing;
  };
  static State& Current();
};

}  // namespace eng
