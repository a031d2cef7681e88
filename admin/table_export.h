#pragma once
// The table-file test: reads and writes "Test123.tsv" in the data folder and logs what it finds.
#include "engine/core/component.h"

class TableExport : public eng::Component {
 public:
  static constexpr const char* kFileName = "Test123";
  void ReadFile();
  void CreateFileCSV();
};
