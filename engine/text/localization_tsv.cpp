/*
 * Reads the text in one pass, cutting it into lines and cells that are views of the caller's
 * buffer. The first non-blank line must be the header, which fixes the columns; later rows are
 * matched to it by position. A bad row or column is logged and costs only itself, while a bad
 * header ends the parse.
 */
#include "engine/text/localization_tsv.h"

#include <unordered_set>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    // Empty cells are kept, since a cell's position decides its language.
    cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }
}  // namespace

std::optional<LocalizationTables> ParseLocalizationTsv(std::string_view text) {
  // A UTF-8 byte order mark would otherwise stick to the first cell and fail the "key" test.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> languages;
  std::vector<bool> usable;
  LocalizationTables tables;
  std::unordered_set<std::string> seenKeys;
  bool haveHeader = false;
  size_t lineNumber = 0;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before the blank test so that logged numbers match the file.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsBlank(line)) continue;
    std::vector<std::string_view> cells = SplitTabs(line);
    std::string where = "Localization: line " + std::to_string(lineNumber);
    if (!haveHeader) {
      if (cells[0] != "key") {
        Log::Error(where + ": the header must start with \"key\"");
        return std::nullopt;
      }
      haveHeader = true;
      for (size_t c = 1; c < cells.size(); ++c) {
        languages.emplace_back(cells[c]);
        // An unusable column still gets its entry in both lists, so the columns after it keep
        // their places; file column c is entry c - 1.
        bool ok = !cells[c].empty() && !tables.contains(languages.back());
        if (!ok) Log::Error(where + ": column " + std::to_string(c + 1) + " has no usable language name; ignored");
        // Registers the language even if no row has a text for it.
        if (ok) tables[languages.back()];
        usable.push_back(ok);
      }
      continue;
    }
    std::string key(cells[0]);
    if (key.empty()) {
      Log::Error(where + ": row without a key skipped");
      continue;
    }
    if (cells.size() > languages.size() + 1) {
      Log::Error(where + ": row \"" + key + "\" has more cells than the header; skipped");
      continue;
    }
    // Runs after the size test, so a row with too many cells does not claim its key and a later
    // row may still supply it.
    if (!seenKeys.insert(key).second) {
      Log::Error(where + ": repeated key \"" + key + "\" skipped");
      continue;
    }
    for (size_t c = 1; c < cells.size(); ++c)
      if (usable[c - 1] && !cells[c].empty()) tables.find(languages[c - 1])->second.insert_or_assign(key, std::string(cells[c]));
  }
  if (!haveHeader) {
    Log::Error("Localization: the table has no header row");
    return std::nullopt;
  }
  return tables;
}

}  // namespace eng
