/*
 * Exercises the key-value preferences store against a real SQLite file in a temporary folder.
 * Tests call Shutdown to make the store let go of its state, so that the next call opens the file
 * again and shows what was really saved. Several tests reach the same file through their own
 * SQLite connection, to prepare its content, watch for writes or lock it. Files prepared by hand
 * must be in place before the first store call, since that call loads them.
 */
#include "engine/prefs/player_prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "tests/prefs/temp_data_dir.h"

namespace eng {
namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // Has to match the file name the store uses inside the data folder.
  std::filesystem::path File() const { return dir.path / "prefs.sqlite"; }
  void WriteFile(const std::string& bytes) {
    std::ofstream out(File(), std::ios::binary);
    out << bytes;
  }
  // Closes its connection at the end, so the store later opens the file without a competing
  // handle.
  void MakeDatabase(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  // Built before the test body and destroyed after it; both ends shut the store down, so no values
  // pass from one test to the next.
  TempDataDir dir;
};

TEST_F(PlayerPrefsTest, MissingFileStartsEmpty) {
  EXPECT_FALSE(PlayerPrefs::HasKey("PPAccess"));
  EXPECT_EQ(PlayerPrefs::GetInt("PPAccess", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
}

TEST_F(PlayerPrefsTest, ValuesPersistAcrossReopen) {
  PlayerPrefs::SetInt("PPAccess", 1);
  PlayerPrefs::SetFloat("volume", 0.25f);
  // Quotes and SQL text must come back unchanged, which fails if the value is pasted into a
  // statement unescaped.
  PlayerPrefs::SetString("name", "O'Brien\"; DROP TABLE prefs; --");
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::Save();
  PlayerPrefs::Shutdown();
  EXPECT_EQ(PlayerPrefs::GetInt("PPAccess"), 1);
  // 0.25 has an exact binary form, so plain equality works here.
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "O'Brien\"; DROP TABLE prefs; --");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
}

TEST_F(PlayerPrefsTest, WritesReachTheFileBeforeSave) {
  PlayerPrefs::SetInt("coins", 42);
  // A separate connection sees only committed data, so finding the row proves the write was
  // finished without Save or Shutdown.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'coins'", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 42);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, KeyHoldsOneTypeAndOtherTypesReadAsDefault) {
  PlayerPrefs::SetInt("k", 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
  PlayerPrefs::SetString("k", "text");
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
  // Repeating the reads after a reopen shows that the type is kept in the file along with the
  // value.
  PlayerPrefs::Shutdown();
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllPersist) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::DeleteKey("b");
  // Deleting an unknown key must leave the others alone.
  PlayerPrefs::DeleteKey("missing");
  PlayerPrefs::Shutdown();
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  // Without this reopen the checks would only show that memory was cleared, not the file.
  PlayerPrefs::Shutdown();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

// A second connection to the file counts the rows the store writes, in a row of the same table that
// triggers keep (SQLite leaves a page untouched when a write changes nothing, so the file itself cannot
// tell a repeated write).
class FileWatch {
 public:
  // The prefs table must already exist, or creating the triggers fails; callers therefore store a
  // value first.
  explicit FileWatch(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
    for (const char* event : {"INSERT", "UPDATE"}) {
      // The WHEN clause keeps the counter from counting itself, as its own upsert also changes a
      // row of prefs. The first counted write inserts the row with 1 and later ones add 1. Deletes
      // have no trigger.
      const std::string sql = std::string("CREATE TRIGGER count_") + event + " AFTER " + event +
                              " ON prefs WHEN NEW.key <> 'writes' BEGIN INSERT INTO prefs (key, type, value) "
                              "VALUES ('writes', 0, 1) ON CONFLICT(key) DO UPDATE SET value = value + 1; END";
      EXPECT_TRUE(Exec(sql.c_str())) << sqlite3_errmsg(_db);
    }
  }
  ~FileWatch() { sqlite3_close(_db); }
  // Whether the store wrote a row since the last call.
  bool Changed() {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(_db, "SELECT value FROM prefs WHERE key = 'writes'", -1, &stmt, nullptr);
    // Before the first counted write there is no such row, which reads as 0.
    const int writes = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    // Compares for difference rather than growth: if a delete of all rows takes the counter along,
    // it may restart at 1 after having stood at 6.
    const bool changed = writes != _writes;
    _writes = writes;
    return changed;
  }
  bool Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* _db = nullptr;
  int _writes = 0;
};

TEST_F(PlayerPrefsTest, AValueTheFileAlreadyHoldsIsNotWrittenAgain) {
  struct Step {
    const char* what;
    std::function<void()> act;
    bool writes;
  };
  // The steps build on each other and must stay in order. Equality includes the type: int 1, float
  // 1.0 and text "1" under the same key are three different values, so each change is a write.
  const std::vector<Step> steps{
      {"a new key", [] { PlayerPrefs::SetInt("k", 1); }, true},
      {"the same int", [] { PlayerPrefs::SetInt("k", 1); }, false},
      {"an equal float", [] { PlayerPrefs::SetFloat("k", 1.0f); }, true},
      {"the same float", [] { PlayerPrefs::SetFloat("k", 1.0f); }, false},
      {"the text of it", [] { PlayerPrefs::SetString("k", "1"); }, true},
      {"the same text", [] { PlayerPrefs::SetString("k", "1"); }, false},
      {"another int", [] { PlayerPrefs::SetInt("k", 2); }, true},
      {"another key", [] { PlayerPrefs::SetInt("j", 2); }, true},
      {"the same after a delete", [] { PlayerPrefs::DeleteKey("k"); PlayerPrefs::SetInt("k", 2); }, true},
      {"the same after delete all", [] { PlayerPrefs::DeleteAll(); PlayerPrefs::SetInt("k", 2); }, true},
      {"the same after reopening", [] { PlayerPrefs::Shutdown(); PlayerPrefs::SetInt("k", 2); }, false},
      {"another after reopening", [] { PlayerPrefs::SetInt("k", 3); }, true},
  };
  PlayerPrefs::SetInt("opened", 0);  // the file exists before the watch opens it
  // The triggers start here, so the write of "opened" is not counted.
  FileWatch watch(File());
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(watch.Changed(), step.writes) << step.what;
  }
  PlayerPrefs::Shutdown();
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("j")) << "delete all reached the file";
}

TEST_F(PlayerPrefsTest, AValueWhoseWriteFailedIsWrittenWhenSetAgain) {
  PlayerPrefs::SetInt("k", 1);
  FileWatch watch(File());
  // An exclusive transaction on this connection locks the store out of the file, which makes its
  // next write fail.
  ASSERT_TRUE(watch.Exec("BEGIN EXCLUSIVE"));
  {
    LogCapture log;
    PlayerPrefs::SetInt("k", 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write the preferences file"));
  }
  ASSERT_TRUE(watch.Exec("COMMIT"));
  // The transaction changed nothing itself, so an unchanged count means the failed write left no
  // row behind.
  EXPECT_FALSE(watch.Changed());
  // The store still answers with the new value from memory while the file holds 1.
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
  // Comparing with memory alone would find 5 equal to 5 and skip this write, losing the value at
  // the next reopen.
  PlayerPrefs::SetInt("k", 5);
  EXPECT_TRUE(watch.Changed()) << "the file did not hold it";
  PlayerPrefs::SetInt("k", 5);
  EXPECT_FALSE(watch.Changed());
  PlayerPrefs::Shutdown();
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
}

TEST_F(PlayerPrefsTest, GarbageFileIsMovedAsideAndStoreStartsEmpty) {
  // The explicit length keeps the bytes after the embedded zero, where a plain C string would end.
  WriteFile(std::string("\x01\x02garbage that is not a database\xff\x00\x13", 36) + std::string(5000, 'x'));
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved to"));
  EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.sqlite.corrupt"));
  PlayerPrefs::SetInt("a", 3);
  PlayerPrefs::Shutdown();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

TEST_F(PlayerPrefsTest, ForeignSchemaIsMovedAside) {
  struct Case {
    // In turn: no prefs table, a prefs table with other columns, and a fitting one accompanied by
    // an extra table.
    const char* sql;
  } cases[] = {{"CREATE TABLE other (x INTEGER)"},
               {"CREATE TABLE prefs (name TEXT, data BLOB)"},
               {"CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value); CREATE TABLE extra (y)"}};
  int n = 0;
  for (const auto& c : cases) {
    // The store has to release the previous case's file before it is removed and replaced.
    PlayerPrefs::Shutdown();
    std::filesystem::remove(File());
    MakeDatabase(c.sql);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("a")) << c.sql;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved to")) << c.sql;
    // Files set aside earlier are kept, so the names run .corrupt, .corrupt.1, .corrupt.2.
    std::string aside = n == 0 ? "prefs.sqlite.corrupt" : "prefs.sqlite.corrupt." + std::to_string(n);
    EXPECT_TRUE(std::filesystem::exists(dir.path / aside)) << c.sql;
    ++n;
  }
}

TEST_F(PlayerPrefsTest, UnreadableRowsAreSkipped) {
  // Type 0 is read as int and type 1 as float. 'bad' holds text under the int type and 'odd' has a
  // type the store does not accept, which makes two skipped rows while the other two still load.
  MakeDatabase(
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
      "INSERT INTO prefs VALUES ('good', 0, 12), ('bad', 0, 'text'), ('odd', 9, 1), ('f', 1, 2.5);");
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
  EXPECT_FALSE(PlayerPrefs::HasKey("odd"));
  EXPECT_EQ(log.Count("skipped unreadable entry"), 2u);
}

}  // namespace
}  // namespace eng
