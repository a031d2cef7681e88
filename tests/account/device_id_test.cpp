// The device id: kept in the file and in the preferences, each copy restored from the other, a damaged file
// kept aside, a new id only when neither can be read, none without a usable data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/services/system_info.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/prefs/app_data.h"
#include "engine/prefs/player_prefs.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/label.h"

namespace {
namespace fs = std::filesystem;

// Two well-formed ids of 32 characters; as they differ, the id read shows which copy it came from.
constexpr const char* kA = "0123456789abcdef0123456789abcdef";
constexpr const char* kB = "fedcba9876543210fedcba9876543210";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Matches by the start of the name, since the rest of it is not fixed here; a folder that was
// moved aside is found as well as a file.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("device_id.unreadable-")) found.push_back(entry.path());
  return found;
}

struct DeviceIdCase {
  const char* name;
  const char* file;      // nullptr: no file; "<dir>": a folder in its place
  const char* copy;      // the preference "DeviceId"; nullptr: none
  const char* expected;  // the id read; nullptr: a new one
  const char* logged;    // the worst line about the id: "error", "warning" or "" (neither)
};
// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as the raw bytes of its pointers.
void PrintTo(const DeviceIdCase& c, std::ostream* os) { *os << test::Label(c.name); }

class DeviceIdCopies : public testing::TestWithParam<DeviceIdCase> {
 protected:
  eng::TempDataDir _dataDir;
};

TEST_P(DeviceIdCopies, AreReadTolerantlyAndRestoredFromEachOther) {
  const DeviceIdCase& c = GetParam();
  const fs::path file = _dataDir.path / "device_id";
  // An empty string is not a null pointer, so "" writes an empty file while nullptr leaves the
  // place free; the two cases expect different logs.
  if (c.file && std::string(c.file) == "<dir>")
    fs::create_directory(file);
  else if (c.file)
    std::ofstream(file, std::ios::binary) << c.file;
  if (c.copy) eng::PlayerPrefs::SetString("DeviceId", c.copy);

  // Capturing starts after the copies are laid out, so the log checks below see only what reading
  // the id caused.
  eng::LogCapture log;
  const std::string id = SystemInfo::DeviceUniqueIdentifier();
  EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id) << "the id is stable within a run";
  ASSERT_EQ(id.size(), 32u);
  if (c.expected) {
    EXPECT_EQ(id, c.expected);
  }
  EXPECT_EQ(eng::PlayerPrefs::GetString("DeviceId"), id) << "the preferences keep a copy";
  // Shutting the preferences down makes the next read load them from disk, so a copy held only in
  // memory would fail here.
  eng::PlayerPrefs::Shutdown();
  EXPECT_EQ(eng::PlayerPrefs::GetString("DeviceId"), id) << "the copy is on disk";

  // Derived from the expected id, not from the file: a new row that expects kA out of the
  // preference, beside a damaged file, would be taken for a readable one and fail.
  const bool fileReadable = c.expected && std::string(c.expected) == kA;  // the table's readable files hold kA
  if (fileReadable) {
    // Compared with the raw text, so the upper-case row must keep its blanks and capitals although
    // the id read from it is trimmed and in lower case.
    EXPECT_EQ(ReadFile(file), c.file) << "a readable file is left as it is";
  } else {
    // Covers a damaged, a missing and a blocked file alike: each ends as a plain file with exactly
    // the 32 characters, without a newline.
    EXPECT_EQ(ReadFile(file), id) << "the file holds the id again";
  }
  auto aside = AsideFiles(_dataDir.path);
  if (c.file && !fileReadable) {
    // Has to stop the test on failure, because aside[0] is read next.
    ASSERT_EQ(aside.size(), 1u) << "the unreadable file is kept";
    if (std::string(c.file) != "<dir>") {
      EXPECT_EQ(ReadFile(aside[0]), c.file);
    }
  } else {
    EXPECT_TRUE(aside.empty());
  }

  const std::string logged = c.logged;
  // Both levels are compared exactly: a "warning" row also fails on an error line, and an empty
  // one on either.
  EXPECT_EQ(log.Contains(eng::LogLevel::Error, "device id"), logged == "error");
  EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "device id"), logged == "warning");
  if (logged == "error") {
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "signs up a new account"));
  }
}

// The log level follows what was lost. A first start makes a new id quietly, and a missing file is
// quietly restored from the copy; a damaged copy beside a good one warns; a damaged file with no
// usable copy is an error, since the old id is gone. Where both are readable but differ, the file
// wins.
INSTANTIATE_TEST_SUITE_P(
    Copies, DeviceIdCopies,
    testing::Values(
        DeviceIdCase{"Plain", kA, nullptr, kA, ""},
        DeviceIdCase{"TrailingNewline", "0123456789abcdef0123456789abcdef\n", nullptr, kA, ""},
        DeviceIdCase{"UpperCaseAndBlanks", "  0123456789ABCDEF0123456789ABCDEF \r\n", nullptr, kA, ""},
        DeviceIdCase{"BothCopies", kA, kA, kA, ""},
        DeviceIdCase{"FirstStart", nullptr, nullptr, nullptr, ""},
        DeviceIdCase{"FileNotAnIdNoCopy", "my device\n", nullptr, nullptr, "error"},
        DeviceIdCase{"FileEmptyNoCopy", "", nullptr, nullptr, "error"},
        DeviceIdCase{"FolderInPlaceNoCopy", "<dir>", nullptr, nullptr, "error"},
        DeviceIdCase{"FileDamagedCopyIntact", "my device\n", kB, kB, "warning"},
        DeviceIdCase{"FolderInPlaceCopyIntact", "<dir>", kB, kB, "warning"},
        DeviceIdCase{"FileMissingCopyIntact", nullptr, kB, kB, ""},
        DeviceIdCase{"FileIntactCopyDamaged", kA, "junk", kA, "warning"},
        DeviceIdCase{"FileAndCopyDiffer", kA, kB, kA, "warning"},
        DeviceIdCase{"BothDamaged", "my device\n", "junk", nullptr, "error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceIdFolder, AFolderThatCannotBeMadeGivesNoId) {
  eng::TempDataDir dataDir;
  // A regular file stands where a parent folder would be needed, so the data folder below it
  // cannot be created.
  const fs::path blocker = dataDir.path / "a-file";
  std::ofstream(blocker) << "not a folder";
  eng::Settings::Set("data.dir", (blocker / "tarvosa").string());
  EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "");
  std::string why;
  EXPECT_FALSE(eng::AppData::FolderUsable(&why));
  EXPECT_FALSE(why.empty());
  // With a usable folder the same process gets a full id, so the earlier empty answer must not be
  // remembered.
  eng::Settings::Set("data.dir", dataDir.path.string());
  EXPECT_TRUE(eng::AppData::FolderUsable());
  EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier().size(), 32u);
}

}  // namespace
