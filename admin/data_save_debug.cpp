/*
 * Exercises the save and JSON helpers by hand and logs what comes back. Start runs a timed round
 * trip through PlayerPrefsExtra, the methods around DataSave tell records apart by type, and wtf
 * checks that a record survives being written and read.
 */
#include "admin/data_save_debug.h"

#include <any>
#include <string>

#include "core/util/data_save.h"
#include "core/util/player_prefs_extra.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace {
std::string Text(bool value) { return value ? "True" : "False"; }
// std::to_string gives six decimals: 1.5 arrives as 1.500000 and is trimmed to 1.5, while 123
// becomes 123. and then loses its point.
std::string Text(float value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}
std::string Text(const DataSaveDebug::Vector3& v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }
std::string Text(const DataSaveDebug::Vector3Int& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

void DataSaveDebug::Start() { StartCoroutine(StartRoutine()); }

eng::Task DataSaveDebug::StartRoutine() {
  co_await eng::WaitForSeconds(1);
  // All three values go under one key and are read back by type below, so the log shows whether
  // the types are kept apart.
  PlayerPrefsExtra::SetObject(kKey, Vector3{123, 321, 221});
  PlayerPrefsExtra::SetObject(kKey, Vector3Int{12, 31, 21});
  PlayerPrefsExtra::SetObject(kKey, Info2{111, 222, 321});
  co_await eng::WaitForSeconds(1);
  eng::Log::Info(Text(PlayerPrefsExtra::GetObject<Vector3>(kKey)));
  eng::Log::Info(Text(PlayerPrefsExtra::GetObject<Vector3Int>(kKey)));
  const Info2 info = PlayerPrefsExtra::GetObject<Info2>(kKey);
  eng::Log::Info(std::to_string(info.i1) + " " + std::to_string(info.i2) + " " + std::to_string(info.i31));
}

void DataSaveDebug::Save() {
  DataSave::Save(_info2);
  DataSave::Save(Vector3{228, 282, 666});
}

void DataSaveDebug::Load() {
  // With nothing saved, _info2 keeps its present values.
  if (DataSave::Contains<Info2>()) _info2 = DataSave::Load<Info2>();
}

void DataSaveDebug::Clear() { DataSave::Clear(); }

void DataSaveDebug::Contains() {
  // Asks once with a value and once by type alone; the last question is about a type that Save
  // does not write.
  eng::Log::Info(Text(DataSave::Contains(_info2)));
  eng::Log::Info(Text(DataSave::Contains<Info2>()));
  eng::Log::Info(Text(DataSave::Contains<Vector3Int>()));
}

void DataSaveDebug::Dbh() { DataSave::DebugSave(); }

void DataSaveDebug::wtf() {
  Info2 back;
  eng::json::Read(eng::json::Write(_info2), back);
  eng::Log::Info(Text(back.i1 == _info2.i1));
  // Read back without a target type: the record type is what the text was written from.
  const std::any untyped = back;
  // std::any remembers the exact type it was built from, so this logs True.
  eng::Log::Info(Text(untyped.type() == typeid(Info2)));
  Info2 again;
  const bool readsAgain = eng::json::Read(eng::json::Write(std::any_cast<const Info2&>(untyped)), again).ok;
  eng::Log::Info(Text(readsAgain && DataSave::IsType<Info2>(again)));
  eng::Log::Info(Text(DataSave::IsType<Info2>(_info2)));
  // Asks about a type that _info2 is not, as a counterpart to the line before.
  eng::Log::Info(Text(DataSave::IsType<Vector3Int>(_info2)));
  const std::any boxed = Vector3Int{228, 282, 666};
  eng::Log::Info(Text(boxed.type() == typeid(Vector3Int)));
  // The pointer form of any_cast gives null on a wrong type instead of throwing, hence the test
  // before the comparison.
  const Vector3Int* unboxed = std::any_cast<Vector3Int>(&boxed);
  eng::Log::Info(Text(unboxed && *unboxed == Vector3Int{228, 282, 666}));
}
