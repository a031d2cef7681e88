/*
 * Pins how texts are looked up by key and language, and how a tab-separated table becomes one
 * table per language. The fixture tests go through the static Localization class, while the
 * LocalizationTsv tests call the parser directly and read its tables. LogCapture shows which bad
 * input is reported and how often.
 */
#include "engine/text/localization.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "engine/text/localization_tsv.h"

namespace eng {
namespace {

// Localization is static, so tables and the current language would leak from one test into the
// next without a reset on both sides.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override { Localization::Reset(); }
  void TearDown() override { Localization::Reset(); }
};

TEST_F(LocalizationTest, MissingKeyReturnsKeyAndLogsOnce) {
  LogCapture log;
  EXPECT_EQ(Localization::Get("YesNoDialog_OldVersion"), "YesNoDialog_OldVersion");
  EXPECT_EQ(Localization::Get("YesNoDialog_OldVersion"), "YesNoDialog_OldVersion");
  EXPECT_EQ(Localization::Get("Other"), "Other");
  EXPECT_EQ(log.Count("YesNoDialog_OldVersion"), 1u);
  // Three lookups, but two distinct keys: each is reported once.
  EXPECT_EQ(log.Count("no text for key"), 2u);
}

TEST_F(LocalizationTest, LooksUpCurrentLanguageWithTokens) {
  Localization::SetText("English", "Level", "Level {0} of {1}");
  Localization::SetText("Russian", "Level", "Уровень {0} из {1}");
  // No language was set since the reset, so English is the one in use.
  EXPECT_EQ(Localization::Get("Level", 3, 10), "Level 3 of 10");
  Localization::SetLanguage("Russian");
  EXPECT_EQ(Localization::CurrentLanguage(), "Russian");
  EXPECT_EQ(Localization::Get("Level", 3, 10), "Уровень 3 из 10");
  EXPECT_TRUE(Localization::HasKey("Level"));
  EXPECT_FALSE(Localization::HasKey("Nope"));
}

TEST_F(LocalizationTest, ReplaceTableDropsOldEntries) {
  Localization::SetText("English", "old", "Old");
  Localization::ReplaceTable("English", std::map<std::string, std::string>{{"new", "New"}});
  EXPECT_EQ(Localization::Get("new"), "New");
  EXPECT_FALSE(Localization::HasKey("old"));
}

TEST_F(LocalizationTest, LoadTsvReplacesEachLanguage) {
  Localization::SetText("English", "stale", "Stale");
  ASSERT_TRUE(Localization::LoadTsv("key\tEnglish\tGerman\r\nHello\tHi\tHallo\r\nBye\tBye\r\n"));
  EXPECT_EQ(Localization::Get("Hello"), "Hi");
  EXPECT_FALSE(Localization::HasKey("stale"));
  Localization::SetLanguage("German");
  EXPECT_EQ(Localization::Get("Hello"), "Hallo");
  // The "Bye" row ends before the German column, so German has no such key, and HasKey() does not
  // fall back to English.
  EXPECT_FALSE(Localization::HasKey("Bye"));
  LogCapture log;
  // The first header cell must be "key". A rejected text leaves the loaded tables as they were.
  EXPECT_FALSE(Localization::LoadTsv("name\tEnglish\nHello\tHey\n"));
  EXPECT_EQ(Localization::Get("Hello"), "Hallo");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "header"));
}

// The input mixes a byte order mark, both line endings, blank lines and a last row without a line
// end.
TEST(LocalizationTsv, EdgeCases) {
  LogCapture log;
  auto tables = ParseLocalizationTsv(
      "\xEF\xBB\xBFkey\tL1\tL2\r\n"
      "\r\n"
      "Hello\tHi\tHallo\r\n"
      "\n"
      "Short\tOnly one\n"
      "\tNo key\tx\n"
      "Wide\ta\tb\tc\n"
      "Hello\tAgain\tWieder\n"
      "Gap\t\tLücke\n"
      "Last\tend\tEnde");
  ASSERT_TRUE(tables);
  ASSERT_EQ(tables->size(), 2u);
  const auto& l1 = tables->find("L1")->second;
  const auto& l2 = tables->find("L2")->second;
  std::vector<std::string> keys;
  for (const auto& [key, text] : l1) keys.push_back(key);
  // Keys keep the order of the file; sorted, "Last" would precede "Short". "Wide" is dropped whole
  // for its extra cell, and "Gap" is absent because its L1 cell is empty.
  EXPECT_EQ(keys, (std::vector<std::string>{"Hello", "Short", "Last"}));
  // The first of two rows with the same key wins.
  EXPECT_EQ(l1.find("Hello")->second, "Hi");
  EXPECT_EQ(l2.find("Hello")->second, "Hallo");
  EXPECT_EQ(l1.find("Short")->second, "Only one");
  EXPECT_FALSE(l2.contains("Short"));
  EXPECT_FALSE(l1.contains("Gap"));
  EXPECT_EQ(l2.find("Gap")->second, "Lücke");
  EXPECT_EQ(l2.find("Last")->second, "Ende");
  EXPECT_TRUE(log.Contains("line 6: row without a key"));
  EXPECT_TRUE(log.Contains("line 7: row \"Wide\" has more cells"));
  EXPECT_TRUE(log.Contains("line 8: repeated key \"Hello\""));
  // Short rows, empty cells and blank lines are not reported.
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(LocalizationTsv, RejectsMissingHeader) {
  struct Case {
    // No text, blank lines alone, and a first row that does not begin with "key".
    const char* text;
  } cases[] = {{""}, {"\r\n\n"}, {"Hello\tHi\n"}};
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(ParseLocalizationTsv(c.text)) << c.text;
    EXPECT_EQ(log.Lines().size(), 1u) << c.text;
  }
}

}  // namespace
}  // namespace eng
