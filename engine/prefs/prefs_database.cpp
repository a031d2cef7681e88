/*
 * Stores typed key/value rows in one SQLite table and loads them when the file is opened. Open has
 * Check validate the schema and read the rows; on a problem it moves the file aside and tries once
 * more. Write, Erase and EraseAll share Run, which prepares, binds and steps one statement per
 * call, each committed by itself. Flush then moves the write-ahead log into the main file.
 */
#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {
// Stored in the type column; equal to the PrefValue alternative's index.
enum StoredType { kInt = 0, kFloat = 1, kString = 2 };

// Prepared statement that finalizes itself.
class Statement {
 public:
  // If preparing fails, SQLite leaves _stmt null, and finalizing null does nothing, so the
  // destructor needs no test.
  Statement(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
  ~Statement() { sqlite3_finalize(_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return _rc == SQLITE_OK; }
  sqlite3_stmt* get() const { return _stmt; }

 private:
  sqlite3_stmt* _stmt = nullptr;
  int _rc;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Returns a copy, because SQLite's own message can be overwritten by the next call on the
// connection.
std::string Error(sqlite3* db) { return sqlite3_errmsg(db); }

sqlite3* OpenFile(const fs::path& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Log::Error("PlayerPrefs: cannot open " + path.string() + ": " + (db ? Error(db) : std::string("out of memory")));
    // SQLite usually hands back a connection even when opening fails, and it must still be closed;
    // closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // A statement that meets another connection's lock retries for up to 1000 ms before it fails as
  // busy.
  sqlite3_busy_timeout(db, 1000);
  return db;
}

// Schema: no tables (a new file) is made ready; exactly our table is accepted; anything else is foreign.
std::string CheckSchema(sqlite3* db) {
  // SQLite opens files lazily, so content that is not a database typically shows up here rather
  // than in OpenFile.
  if (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=NORMAL")) return Error(db);
  Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
  if (!tables.ok()) return Error(db);
  std::vector<std::string> names;
  int rc;
  while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0)));
  if (rc != SQLITE_DONE) return Error(db);
  if (names.empty()) {
    // The value column has no declared type, so SQLite converts nothing on storing: the string
    // "12" stays text, as Check expects for a string.
    if (!Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"))
      return Error(db);
    return {};
  }
  if (names != std::vector<std::string>{"prefs"}) return "unexpected tables";
  // Sorted by column position because the vector comparison below depends on order.
  Statement columns(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
  if (!columns.ok()) return Error(db);
  std::vector<std::string> columnNames;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW)
    columnNames.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0)));
  if (rc != SQLITE_DONE) return Error(db);
  if (columnNames != std::vector<std::string>{"key", "type", "value"}) return "unexpected columns";
  return {};
}
}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const fs::path& path,
                                                   std::vector<std::pair<std::string, PrefValue>>& rows) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A failed Check may already have added rows, which must not mix with those of the next
    // attempt.
    rows.clear();
    sqlite3* db = OpenFile(path);
    std::string problem = db ? Check(db, rows) : "cannot open";
    if (problem.empty()) return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(db));
    // Closed before the file is moved. Check's statements are finalized by now, which
    // sqlite3_close needs in order to succeed.
    sqlite3_close(db);
    std::error_code ec;
    // Only the first attempt may move a file, so there are at most two tries. Where no file exists
    // there is nothing to move and a retry would gain nothing.
    if (attempt == 0 && fs::exists(path, ec)) {
      MoveAside(path, problem);
      continue;
    }
    break;
  }
  rows.clear();
  Log::Error("PlayerPrefs: no preferences file at " + path.string() + "; keeping preferences in memory only");
  return nullptr;
}

// Returns an empty string on success, otherwise the reason that ends up in MoveAside's log line. A
// single bad row is skipped with a warning, while a schema or read error rejects the whole file.
std::string PrefsDatabase::Check(sqlite3* db, std::vector<std::pair<std::string, PrefValue>>& rows) {
  if (std::string problem = CheckSchema(db); !problem.empty()) return problem;
  Statement select(db, "SELECT key, type, value FROM prefs");
  if (!select.ok()) return Error(db);
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = select.get();
    // Taken before the value is read, because SQLite leaves a column's type undefined once a read
    // has converted it.
    int columnType = sqlite3_column_type(s, 2);
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
      Log::Warning("PlayerPrefs: skipped an entry without a text key");
      continue;
    }
    // Built with the byte count, so a key containing a NUL character is not cut short.
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
    // An accepted row continues with the next one; a mismatch or unknown type number leaves the
    // switch and reaches the warning. Type 0 with a text value is therefore skipped.
    switch (sqlite3_column_int(s, 1)) {
      case kInt:
        if (columnType == SQLITE_INTEGER) {
          rows.emplace_back(key, static_cast<int>(sqlite3_column_int(s, 2)));
          continue;
        }
        break;
      case kFloat:
        if (columnType == SQLITE_FLOAT || columnType == SQLITE_INTEGER) {
          rows.emplace_back(key, static_cast<float>(sqlite3_column_double(s, 2)));
          continue;
        }
        break;
      case kString:
        if (columnType == SQLITE_TEXT) {
          const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
          rows.emplace_back(key, std::string(text, sqlite3_column_bytes(s, 2)));
          continue;
        }
        break;
    }
    Log::Warning("PlayerPrefs: skipped unreadable entry " + key);
  }
  // The loop stops on errors too; without this test a partial load would pass for a complete one.
  if (rc != SQLITE_DONE) return Error(db);
  return {};
}

void PrefsDatabase::MoveAside(const fs::path& path, const std::string& reason) {
  std::error_code ec;
  fs::path aside = path.string() + ".corrupt";
  // Takes the first free name: with ".corrupt" and ".corrupt.1" present, the file becomes
  // ".corrupt.2".
  for (int n = 1; fs::exists(aside, ec); ++n) aside = path.string() + ".corrupt." + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    Log::Error("PlayerPrefs: cannot move unreadable preferences file " + path.string() + " aside: " + ec.message());
    return;
  }
  // The journal files belong to the old file.
  fs::rename(path.string() + "-wal", aside.string() + "-wal", ec);
  // This is only an index into the log, which SQLite can rebuild, so it is deleted rather than
  // kept.
  fs::remove(path.string() + "-shm", ec);
  Log::Warning("PlayerPrefs: unreadable preferences file (" + reason + ") moved to " + aside.string() +
               "; starting empty");
}

PrefsDatabase::~PrefsDatabase() { sqlite3_close(_db); }

// Runs one statement to its end. The key fills ?1, the value's type number ?2 and its content ?3;
// a null pointer skips binds the statement does not have. Any failed bind prevents the step, so no
// half-bound row is written.
bool PrefsDatabase::Run(const char* sql, const std::string* key, const PrefValue* value) {
  Statement stmt(_db, sql);
  bool ok = stmt.ok();
  if (ok && key) ok = sqlite3_bind_text(stmt.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT) == SQLITE_OK;
  if (ok && value) {
    sqlite3_stmt* s = stmt.get();
    // Check switches on this number when loading, so reordering PrefValue's alternatives would
    // make existing files read back wrongly.
    ok = sqlite3_bind_int(s, 2, static_cast<int>(value->index())) == SQLITE_OK;
    if (const int* i = std::get_if<int>(value))
      ok = ok && sqlite3_bind_int(s, 3, *i) == SQLITE_OK;
    else if (const float* f = std::get_if<float>(value))
      ok = ok && sqlite3_bind_double(s, 3, *f) == SQLITE_OK;
    else {
      const std::string& text = std::get<std::string>(*value);
      ok = ok && sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
  }
  if (ok) ok = sqlite3_step(stmt.get()) == SQLITE_DONE;
  if (!ok) Log::Error("PlayerPrefs: cannot write the preferences file: " + Error(_db));
  return ok;
}

bool PrefsDatabase::Write(const std::string& key, const PrefValue& value) {
  // The conflict clause replaces the type along with the value, so a key can change from int to
  // string and still have one row.
  return Run("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
      &key, &value);
}

// Deleting an absent key also ends in SQLITE_DONE and so counts as success.
void PrefsDatabase::Erase(const std::string& key) { Run("DELETE FROM prefs WHERE key = ?1", &key, nullptr); }

void PrefsDatabase::EraseAll() { Run("DELETE FROM prefs", nullptr, nullptr); }

void PrefsDatabase::Flush() {
  // With synchronous=NORMAL, commits in the write-ahead log are not synced one by one; the
  // checkpoint is what syncs them.
  if (!Exec(_db, "PRAGMA wal_checkpoint(FULL)")) Log::Error("PlayerPrefs: cannot save the preferences file: " + Error(_db));
}

}  // namespace eng
