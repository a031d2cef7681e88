/*
 * Keeps preferences in one process-wide map backed by a database. Open fills the map from the file
 * on first use; after that reads are answered from the map alone, while changes also go to the
 * database straight away. If the database could not be opened, its pointer is null and the map
 * carries on by itself. No lock is taken, so calls from several threads need ordering outside.
 */
#include "engine/prefs/player_prefs.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/prefs/app_data.h"
#include "engine/prefs/prefs_database.h"

namespace eng {
namespace {
struct Store {
  std::unordered_map<std::string, PrefValue> values;  // what the file holds, except for the keys below
  std::unique_ptr<PrefsDatabase> database;
  std::unordered_set<std::string> unwritten;  // keys whose last write did not reach the file
};

std::unique_ptr<Store>& Current() {
  static std::unique_ptr<Store> store;
  return store;
}

// Opens the file on first use after start or Shutdown.
Store& Open() {
  auto& store = Current();
  if (!store) {
    store = std::make_unique<Store>();
    std::vector<std::pair<std::string, PrefValue>> rows;
    store->database = PrefsDatabase::Open(std::filesystem::path(AppData::PersistentDataPath()) / "prefs.sqlite", rows);
    for (auto& [key, value] : rows) store->values.insert_or_assign(std::move(key), std::move(value));
  }
  return *store;
}

// A value equal to the one the file already holds for the key is not written again.
void Set(const std::string& key, PrefValue value) {
  Store& store = Open();
  auto held = store.values.find(key);
  // The unwritten test allows a retry: after a failed write of 5 the map already holds 5, and
  // equality alone would skip every later Set of 5. Values of different types compare unequal, so
  // int 1 over float 1 is written.
  if (held != store.values.end() && held->second == value && !store.unwritten.contains(key)) return;
  if (store.database) {
    if (store.database->Write(key, value))
      store.unwritten.erase(key);
    else
      store.unwritten.insert(key);
  }
  // Updated even when the write failed, so this run still reads the new value.
  store.values.insert_or_assign(key, std::move(value));
}

template <typename T>
T Get(const std::string& key, const T& fallback) {
  Store& store = Open();
  auto it = store.values.find(key);
  if (it == store.values.end()) return fallback;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : fallback;
}
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get(key, defaultValue);
}

// Tests presence only: it is true even where a getter of another type would give its default.
bool PlayerPrefs::HasKey(const std::string& key) { return Open().values.count(key) != 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& store = Open();
  if (store.values.erase(key) && store.database) store.database->Erase(key);
}

void PlayerPrefs::DeleteAll() {
  Store& store = Open();
  store.values.clear();
  if (store.database) store.database->EraseAll();
}

void PlayerPrefs::Save() {
  Store& store = Open();
  if (store.database) store.database->Flush();
}

void PlayerPrefs::Shutdown() {
  auto& store = Current();
  // Uses Current rather than Open, so quitting without having touched the preferences does not
  // create the file.
  if (store && store->database) store->database->Flush();
  // Destroying the store closes the database, and the empty pointer makes the next Open load the
  // file afresh.
  store.reset();
}

}  // namespace eng
