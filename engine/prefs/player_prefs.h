#pragma once
// Preferences store: one int, float or string per key, kept in the SQLite file "prefs.sqlite" in the app's
// data folder. Each Set is written through to the file at once (it survives an app crash; a value the file
// already holds for its key is not written again); Save flushes it
// to disk so that it also survives a power loss. The app calls Shutdown() when it quits normally: it saves
// and closes the file; the next use opens it again.
//
// A missing file starts empty. A file that is not a database of this store is moved aside
// ("prefs.sqlite.corrupt", ".corrupt.1", ...) with a log line and the store starts empty.
// Reading a key that holds another type gives the default.
#include <string>

namespace eng {

class PlayerPrefs {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
  static void Shutdown();
};

}  // namespace eng
