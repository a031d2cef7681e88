// The storage test of the debug scene: typed preferences under one key and the typed object store.
#include <gtest/gtest.h>

#include "admin/data_save_debug.h"
#include "core/util/data_save.h"
#include "core/util/player_prefs_extra.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/engine_fixture.h"

namespace {

class DebugStorageTest : public eng::testing::EngineTest {
 protected:
  // DataSave is reached through static calls, so its objects would otherwise carry over into the
  // next test. It is cleared while the engine and the temporary directory still exist.
  void TearDown() override {
    DataSave::Clear();
    EngineTest::TearDown();
  }
  DataSaveDebug* Panel() { return eng::GameObject::Create("DataSaveDebug")->AddComponent<DataSaveDebug>(); }
  eng::TempDataDir _dataDir;
};

TEST_F(DebugStorageTest, OneKeyHoldsThreeTypesAndTheStartLogsThemBack) {
  eng::LogCapture log;
  Panel();
  Frames(140);  // two seconds and a little
  EXPECT_TRUE(log.Contains("(123, 321, 221)"));
  EXPECT_TRUE(log.Contains("(12, 31, 21)"));
  EXPECT_TRUE(log.Contains("111 222 321"));
  // The type name is part of the stored key, so three values saved under "4len" do not overwrite
  // one another.
  for (const char* key : {"4len_Vector3_Extra69", "4len_Vector3Int_Extra69", "4len_Info2_Extra69"})
    EXPECT_TRUE(eng::PlayerPrefs::HasKey(key)) << key;
}

TEST_F(DebugStorageTest, TwoSavesKeepOneObjectOfEachType) {
  DataSaveDebug* panel = Panel();
  panel->_info2 = {1, 2, 3};
  panel->Save();
  panel->_info2 = {4, 5, 6};
  panel->Save();
  eng::json::Document stored = eng::json::Document::parse(eng::PlayerPrefs::GetString("SavedData69"));
  // One Vector3 and one Info2: the second save replaces the earlier objects. Appending would give
  // four.
  ASSERT_EQ(stored["Objects"].size(), 2u) << stored.dump();
  EXPECT_EQ(DataSave::Load<DataSaveDebug::Info2>().i31, 6);
  EXPECT_EQ(DataSave::Load<DataSaveDebug::Vector3>().z, 666);
  EXPECT_TRUE(DataSave::Contains<DataSaveDebug::Info2>()) << "the vector's save left the record alone";
}

TEST_F(DebugStorageTest, LoadAfterClearKeepsTheRecord) {
  DataSaveDebug* panel = Panel();
  panel->_info2 = {7, 8, 9};
  panel->Save();
  // Changes the record in memory only, so the 8 read below can come from nowhere but the store.
  panel->_info2 = {1, 1, 1};
  panel->Load();
  EXPECT_EQ(panel->_info2.i2, 8);
  panel->Clear();
  panel->_info2 = {5, 5, 5};
  // With nothing stored, Load must leave 5, 5, 5 in place and not reset the record to defaults.
  panel->Load();
  EXPECT_EQ(panel->_info2.i1, 5);
  EXPECT_EQ(panel->_info2.i31, 5);
}

TEST_F(DebugStorageTest, TheWriteAndReadCyclesLogTheirVerdictsInOrder) {
  eng::LogCapture log;
  DataSaveDebug* panel = Panel();
  panel->_info2 = {3, 4, 5};
  panel->wtf();
  std::vector<std::string> verdicts;
  // Other log lines are skipped; the order of the verdicts counts, and the fifth has to be
  // "False".
  for (const auto& line : log.Lines())
    if (line.text == "True" || line.text == "False") verdicts.push_back(line.text);
  const std::vector<std::string> expected{"True", "True", "True", "True", "False", "True", "True"};
  EXPECT_EQ(verdicts, expected);
}

}  // namespace
