// The device id file: read tolerantly, never overwritten, an unreadable one kept aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/services/system_info.h"
#include "engine/core/log.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/label.h"

namespace {
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("device_id.unreadable-")) found.push_back(entry.path());
  return found;
}

struct DeviceIdCase {
  const char* name;
  const char* stored;    // nullptr: no file; "<dir>": a folder in its place
  const char* expected;  // the id read; nullptr: a new one
};
void PrintTo(const DeviceIdCase& c, std::ostream* os) { *os << test::Label(c.name); }

class DeviceIdFile : public testing::TestWithParam<DeviceIdCase> {
 protected:
  eng::TempDataDir _dataDir;
};

TEST_P(DeviceIdFile, IsReadTolerantlyAndNeverOverwritten) {
  const DeviceIdCase& c = GetParam();
  const fs::path file = _dataDir.path / "device_id";
  if (c.stored && std::string(c.stored) == "<dir>")
    fs::create_directory(file);
  else if (c.stored)
    std::ofstream(file, std::ios::binary) << c.stored;

  eng::LogCapture log;
  const std::string id = SystemInfo::DeviceUniqueIdentifier();
  EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id) << "the id is stable within a run";
  EXPECT_EQ(id.size(), 32u);
  if (c.expected) {
    EXPECT_EQ(id, c.expected);
    EXPECT_EQ(ReadFile(file), c.stored) << "a readable file is left as it is";
    EXPECT_TRUE(AsideFiles(_dataDir.path).empty());
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "device id"));
    return;
  }
  EXPECT_EQ(ReadFile(file), id) << "the new id is stored";
  auto aside = AsideFiles(_dataDir.path);
  if (!c.stored) {
    EXPECT_TRUE(aside.empty());
    return;
  }
  ASSERT_EQ(aside.size(), 1u) << "the unreadable file is kept";
  if (std::string(c.stored) != "<dir>") {
    EXPECT_EQ(ReadFile(aside[0]), c.stored);
  }
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "is unreadable; it was kept as"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeviceIdFile,
    testing::Values(
        DeviceIdCase{"Plain", "0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef"},
        DeviceIdCase{"TrailingNewline", "0123456789abcdef0123456789abcdef\n", "0123456789abcdef0123456789abcdef"},
        DeviceIdCase{"UpperCaseAndBlanks", "  0123456789ABCDEF0123456789ABCDEF \r\n", "0123456789abcdef0123456789abcdef"},
        DeviceIdCase{"Missing", nullptr, nullptr},
        DeviceIdCase{"NotAnId", "my device\n", nullptr},
        DeviceIdCase{"Empty", "", nullptr},
        DeviceIdCase{"AFolderInItsPlace", "<dir>", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
