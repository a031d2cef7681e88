#pragma once
// The SQLite file behind PlayerPrefs: table prefs(key TEXT PRIMARY KEY, type INTEGER, value).
// Opening checks the schema and reads every row; an unreadable file is moved aside and a new one made.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace eng {

using PrefValue = std::variant<int, float, std::string>;

class PrefsDatabase {
 public:
  // None when no database can be opened at the path at all (the store then lives in memory only).
  // rows receives the stored entries.
  static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& path,
                                             std::vector<std::pair<std::string, PrefValue>>& rows);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // False (with an error line) when the file could not take it.
  bool Write(const std::string& key, const PrefValue& value);
  void Erase(const std::string& key);
  void EraseAll();
  // Makes every write so far durable on disk.
  void Flush();

 private:
  explicit PrefsDatabase(sqlite3* db) : _db(db) {}
  // Why the open file cannot be used, or empty when it can.
  static std::string Check(sqlite3* db, std::vector<std::pair<std::string, PrefValue>>& rows);
  static void MoveAside(const std::filesystem::path& path, const std::string& reason);
  bool Run(const char* sql, const std::string* key, const PrefValue* value);

  sqlite3* _db;
};

}  // namespace eng
