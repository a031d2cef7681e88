/*
 * Keeps the decoded list in a static cache in front of the preference store. Access fills the
 * cache when it is empty; saving or clearing writes the store and drops the cache, so the next
 * access decodes the stored text again.
 */
#include "core/util/data_save.h"

#include "engine/prefs/player_prefs.h"

std::optional<DataSave::Data> DataSave::_actualData;

std::string DataSave::DefaultPrefs() { return eng::json::Write(Data{}); }

DataSave::Data& DataSave::GetActualData() {
  if (_actualData) return *_actualData;
  std::string text = eng::PlayerPrefs::GetString(_prefsDataName, DefaultPrefs());
  Data data;
  if (!eng::json::Read(text, data)) {
    // Left in the store untouched: the next Save replaces it.
    eng::Log::Error(std::string("The saved data \"") + _prefsDataName + "\" is not a JSON object; read as empty");
  }
  // The returned reference dies with the cache, so it must not be held across a save or a clear.
  return _actualData.emplace(std::move(data));
}

void DataSave::SaveActualData() {
  eng::PlayerPrefs::SetString(_prefsDataName, eng::json::Write(GetActualData()));
  _actualData.reset();
}

void DataSave::Clear() {
  eng::PlayerPrefs::SetString(_prefsDataName, DefaultPrefs());
  _actualData.reset();
}

void DataSave::DebugSave() { eng::Log::Info(eng::json::WriteIndented(GetActualData())); }
