#pragma once
// Tab-separated tables in the app's data folder ("Languages.tsv" is the translation table): row 0 names the
// columns, column 0 holds the text keys. Lines are trimmed of blanks, tabs and CR before they are split, so
// empty cells at either end of a line are lost.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/ordered_map.h"

using TsvRow = std::vector<std::optional<std::string>>;  // a cell of none: the row is shorter there

class Table {
 public:
  // From the rows and column count of TSVLoadSave::GetFileTSV; row 0 is the header.
  Table(const std::vector<std::vector<std::string>>& raws, int columnsCount);
  Table(int raws, int columns) { Init(raws, columns); }

  void Init(int raws, int columns);
  int DataRows() const { return static_cast<int>(_dataLines.size()); }
  int Columns() const { return static_cast<int>(_headerLine.size()); }

  // Key-to-text map of one column in row order; empty keys and texts are skipped, a repeated key is logged and
  // the first one kept. False when no header cell equals column.
  bool GetColumn(const std::string& column, eng::OrderedMap<std::string, std::string>& result) const;
  // The cell of the first row keyed key in the named column; value is "NO_VALUE" when there is none.
  bool TryGetValue(const std::string& key, const std::string& column, std::string& value) const;
  void DisplayInfo() const;

 private:
  std::optional<size_t> ColumnIndex(const std::string& column) const;

  TsvRow _headerLine;
  std::vector<TsvRow> _dataLines;
};

class TSVLoadSave {
 public:
  // The table of name + ".tsv"; none when the file is missing or unreadable.
  static std::optional<Table> GetTable(const std::string& name);
  // Rows of cells; columnsCount is the widest row, -1 without rows. False for a missing or unreadable file.
  static bool GetFileTSV(const std::string& fileName, std::vector<std::vector<std::string>>& raws, int& columnsCount);
  // Without its last element when that one is empty (one element only).
  static std::vector<std::string> ClearFromNullEnd(std::vector<std::string> value);

  // Developers' storage test: writes data as fileName + ".csv"; "Pep10".."Pep99" cells, comma-separated.
  static bool SetFileCSV(const std::string& fileName, const std::string& data);
  static std::string GenerateCSV(int raws, int columns);

  // Replaces the current language's texts by the "Languages" table's column of that name; a missing file or
  // column keeps them.
  static bool LoadLanguage(const std::string& language);
};
