/*
 * Reads tab-separated files into tables of optional cells and hands one column to the
 * localization. LoadLanguage drives that path: GetTable gets the split rows from GetFileTSV, the
 * Table constructor copies them into a grid of fixed width, and GetColumn picks the key and text
 * pairs. A failure on the way returns false before the localization is touched. The CSV functions
 * stand apart from this path.
 */
#include "core/util/tsv_load_save.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/prefs/app_data.h"
#include "engine/text/localization.h"

namespace {
// Gives one part more than there are separators: "a\t\tb" yields three parts, the middle one
// empty, and empty text yields a single empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

std::string Trim(const std::string& text) {
  constexpr const char* blanks = " \t\r\n\v\f";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Bracketed(const TsvRow& row) {
  std::string line;
  for (const auto& cell : row) line += "[" + cell.value_or("") + "]";
  return line;
}
}  // namespace

Table::Table(const std::vector<std::vector<std::string>>& raws, int columnsCount) {
  // The header takes one row, so three raws give two data rows; without rows the count is -1,
  // which Init raises to 0.
  Init(static_cast<int>(raws.size()) - 1, columnsCount);
  DisplayInfo();
  if (raws.empty()) return;
  for (size_t c = 0; c < _headerLine.size() && c < raws[0].size(); ++c) _headerLine[c] = raws[0][c];
  for (size_t r = 0; r < _dataLines.size(); ++r) {
    const std::vector<std::string>& row = raws[r + 1];
    for (size_t c = 0; c < _headerLine.size(); ++c) {
      eng::Log::Info(std::to_string(r) + " " + std::to_string(c));
      if (c < row.size()) _dataLines[r][c] = row[c];
    }
  }
}

void Table::Init(int raws, int columns) {
  size_t width = static_cast<size_t>(std::max(columns, 0));
  _headerLine.assign(width, std::nullopt);
  // Each data row gets the header's width, so an index found in the header is valid in all of
  // them.
  _dataLines.assign(static_cast<size_t>(std::max(raws, 0)), TsvRow(width));
}

std::optional<size_t> Table::ColumnIndex(const std::string& column) const {
  // A none cell equals no name, not even an empty one; when two columns share a name, the first is
  // used.
  for (size_t c = 0; c < _headerLine.size(); ++c)
    if (_headerLine[c] == column) return c;
  return std::nullopt;
}

bool Table::GetColumn(const std::string& column, eng::OrderedMap<std::string, std::string>& result) const {
  result.clear();
  std::optional<size_t> index = ColumnIndex(column);
  if (!index) return false;
  for (const TsvRow& row : _dataLines) {
    // Reading row[0] needs no check: a found column means the table is at least one cell wide.
    const std::optional<std::string>& key = row[0];
    const std::optional<std::string>& text = row[*index];
    if (!key || key->empty() || !text || text->empty()) continue;
    if (result.contains(*key)) {
      eng::Log::Error("Dublicate key: " + *key + " , value - " + *text);
      continue;
    }
    result.insert_or_assign(*key, *text);
  }
  return true;
}

bool Table::TryGetValue(const std::string& key, const std::string& column, std::string& value) const {
  value = "NO_VALUE";
  std::optional<size_t> index = ColumnIndex(column);
  if (!index) return false;
  for (const TsvRow& row : _dataLines) {
    if (row[0] == key) {
      // A matching row whose cell is none gives empty text and true; "NO_VALUE" remains only when
      // the column or the key is not found.
      value = row[*index].value_or("");
      return true;
    }
  }
  return false;
}

void Table::DisplayInfo() const {
  eng::Log::Info("Columns:" + std::to_string(Columns()) + ", DataRows:" + std::to_string(DataRows()));
  eng::Log::Info("Header:");
  eng::Log::Info(Bracketed(_headerLine));
  eng::Log::Info("Data:");
  for (const TsvRow& row : _dataLines) eng::Log::Info(Bracketed(row));
}

std::vector<std::string> TSVLoadSave::ClearFromNullEnd(std::vector<std::string> value) {
  if (!value.empty() && value.back().empty()) value.pop_back();
  return value;
}

bool TSVLoadSave::GetFileTSV(const std::string& fileName, std::vector<std::vector<std::string>>& raws,
                             int& columnsCount) {
  raws.clear();
  columnsCount = -1;
  std::string name = fileName + ".tsv";
  eng::Log::Info("Try to find " + eng::AppData::PersistentDataPath() + "/" + name);
  std::optional<std::string> text = eng::AppData::ReadText(name);
  if (!text) return false;
  // A closing line break leaves an empty last part, which is dropped here: "a\nb\n" gives two
  // lines, not three.
  std::vector<std::string> lines = ClearFromNullEnd(Split(*text, '\n'));
  eng::Log::Info("Lines in CSV " + std::to_string(lines.size()));
  for (const std::string& line : lines) {
    // A blank line between others becomes a row without cells and still counts as a row, so later
    // rows keep their positions.
    raws.push_back(ClearFromNullEnd(Split(Trim(line), '\t')));
    columnsCount = std::max(columnsCount, static_cast<int>(raws.back().size()));
  }
  return true;
}

std::optional<Table> TSVLoadSave::GetTable(const std::string& name) {
  std::vector<std::vector<std::string>> raws;
  int columns = -1;
  if (!GetFileTSV(name, raws, columns)) return std::nullopt;
  return Table(raws, columns);
}

bool TSVLoadSave::SetFileCSV(const std::string& fileName, const std::string& data) {
  eng::Log::Info(eng::AppData::PersistentDataPath());
  return eng::AppData::WriteText(fileName + ".csv", data);
}

std::string TSVLoadSave::GenerateCSV(int raws, int columns) {
  std::string text;
  for (int r = 0; r < raws; ++r) {
    if (r > 0) text += "\n";
    for (int c = 0; c < columns; ++c) {
      text += "Pep" + std::to_string(eng::Random::Range(10, 100));
      if (r < raws - 1 || c < columns - 1) text += ",";
    }
  }
  return text;
}

bool TSVLoadSave::LoadLanguage(const std::string& language) {
  if (language.empty()) return false;
  std::optional<Table> table = GetTable("Languages");
  if (!table) return false;
  eng::OrderedMap<std::string, std::string> entries;
  if (!table->GetColumn(language, entries)) return false;
  // A column that exists but holds no usable text also gets here, and then replaces the language's
  // texts by an empty map.
  eng::Localization::ReplaceTable(language, entries);
  return true;
}
