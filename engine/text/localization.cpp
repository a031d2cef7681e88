/*
 * Every call works on one State shared by the whole program and created on first use. Lookups
 * consult the current language alone and fall back to the key, not to another language. Loading a
 * file replaces tables language by language and leaves languages the file does not name as they
 * were.
 */
#include "engine/text/localization.h"

#include "engine/core/log.h"
#include "engine/text/localization_tsv.h"

namespace eng {

Localization::State& Localization::Current() {
  static State state;
  return state;
}

void Localization::SetLanguage(const std::string& language) { Current().language = language; }

const std::string& Localization::CurrentLanguage() { return Current().language; }

std::vector<std::string> Localization::Languages() {
  std::vector<std::string> names;
  for (const auto& [name, table] : Current().tables) names.push_back(name);
  return names;
}

std::string Localization::Get(const std::string& key) {
  State& state = Current();
  if (auto table = state.tables.find(state.language); table != state.tables.end())
    if (auto it = table->second.find(key); it != table->second.end()) return it->second;
  // The memory holds keys without their language, so a key missing in two languages is logged for
  // the first one only.
  if (state.reportedMissing.insert(key).second)
    Log::Warning("Localization: no text for key " + key + " in " + state.language);
  return key;
}

bool Localization::HasKey(const std::string& key) {
  State& state = Current();
  auto table = state.tables.find(state.language);
  return table != state.tables.end() && table->second.count(key) != 0;
}

void Localization::SetText(const std::string& language, const std::string& key, const std::string& text) {
  Current().tables[language].insert_or_assign(key, text);
}

// The index operator creates an absent table, so clearing an unknown language also adds it to
// Languages.
void Localization::ClearTable(const std::string& language) { Current().tables[language].clear(); }

bool Localization::LoadTsv(std::string_view text) {
  auto tables = ParseLocalizationTsv(text);
  if (!tables) return false;
  for (const auto& [language, entries] : *tables) ReplaceTable(language, entries);
  return true;
}

void Localization::Reset() { Current() = State(); }

}  // namespace eng
