/*
 * Loads the test table, logs it with a few sample lookups, and can write a generated table under
 * the same file name.
 */
#include "admin/table_export.h"

#include <string>
#include <utility>
#include <vector>

#include "core/util/tsv_load_save.h"
#include "engine/core/log.h"

void TableExport::ReadFile() {
  std::vector<std::vector<std::string>> raws;
  int columns = 0;
  TSVLoadSave::GetFileTSV(kFileName, raws, columns);
  Table table(raws, columns);
  table.DisplayInfo();
  const std::pair<const char*, const char*> lookups[] = {
      {"Hello", "English"}, {"Hello", "Russian"}, {"Kek", "Russian"}, {"lol", "Russian"}, {"Kek", "Russiansss"}};
  for (const auto& [key, column] : lookups) {
    // A fresh string for each pair keeps a lookup from logging the value of the one before.
    std::string value;
    table.TryGetValue(key, column, value);
    eng::Log::Info(value);
  }
}

void TableExport::CreateFileCSV() { TSVLoadSave::SetFileCSV(kFileName, TSVLoadSave::GenerateCSV(3, 5)); }
