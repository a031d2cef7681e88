/*
 * Checks where app files are stored, that writes replace old content, and that names pointing
 * outside the data folder are turned down. Each test first creates a TempDataDir, which points the
 * data folder setting at a fresh directory and removes it afterwards.
 */
#include "engine/prefs/app_data.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/prefs/temp_data_dir.h"

namespace eng {
namespace {

TEST(AppData, DataPathComesFromTheSettingAndIsCreated) {
  TempDataDir dir;
  Settings::Set("data.dir", (dir.path / "nested" / "data").string());
  EXPECT_EQ(AppData::PersistentDataPath(), (dir.path / "nested" / "data").string());
  EXPECT_TRUE(std::filesystem::is_directory(dir.path / "nested" / "data"));
}

TEST(AppData, WriteThenReadReplacesWholeFile) {
  TempDataDir dir;
  EXPECT_EQ(AppData::ReadText("Languages.tsv"), std::nullopt);
  ASSERT_TRUE(AppData::WriteText("Languages.tsv", "a long first text\n"));
  ASSERT_TRUE(AppData::WriteText("Languages.tsv", "short"));
  EXPECT_EQ(AppData::ReadText("Languages.tsv"), "short");
  // The folders in this name do not exist yet, so the write has to create them.
  ASSERT_TRUE(AppData::WriteText("sub/dir/file.txt", ""));
  EXPECT_EQ(AppData::ReadText("sub/dir/file.txt"), "");
  int files = 0;
  // The iterator does not descend into sub, so only Languages.tsv counts.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary file left behind
}

TEST(AppData, NamesLeavingTheFolderAreRefused) {
  TempDataDir dir;
  for (const char* name : {"../outside.txt", "/etc/passwd", "a/../../b", "..", ""}) {
    LogCapture log;
    EXPECT_FALSE(AppData::WriteText(name, "x")) << name;
    EXPECT_EQ(AppData::ReadText(name), std::nullopt) << name;
    // One refusal comes from the write and one from the read; the capture is new for each name.
    EXPECT_EQ(log.Count("refused"), 2u) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path.parent_path() / "outside.txt"));
}

}  // namespace
}  // namespace eng
