/*
 * Checks how tab-separated text becomes a lookup table and how one column of it replaces the texts
 * of a language. Load writes Languages.tsv into a temporary data folder and reads it back, so the
 * cases pass through the real file path. The first row names the columns and the first cell of a
 * row is its key. Localization is static state and is reset after each test, while the helpers at
 * the end need no file.
 */
#include <gtest/gtest.h>

#include "core/util/tsv_load_save.h"
#include "engine/core/log.h"
#include "engine/prefs/app_data.h"
#include "engine/text/localization.h"
#include "tests/prefs/temp_data_dir.h"

namespace {

class TranslationTableTest : public ::testing::Test {
 protected:
  void TearDown() override { eng::Localization::Reset(); }
  // Each call overwrites the same file, so one test can go through several texts. The table is
  // asked for by name, without the extension.
  std::optional<Table> Load(const std::string& text) {
    eng::AppData::WriteText("Languages.tsv", text);
    return TSVLoadSave::GetTable("Languages");
  }
  eng::TempDataDir _dataDir;
};

// The row count leaves out the header, while the column count includes the key column.
struct FileCase {
  const char* name;
  const char* text;
  int dataRows;
  int columns;
};

TEST_F(TranslationTableTest, LineEndsAndTrailingBlankLinesGiveTheSameLookups) {
  // One final line break adds no row, but a second one leaves an empty row that is counted, hence
  // 2 data rows in the last case.
  const FileCase cases[] = {
      {"LF", "key\tL1\tL2\nHello\tHi\tHallo\n", 1, 3},
      {"CRLF", "key\tL1\tL2\r\nHello\tHi\tHallo\r\n", 1, 3},
      {"no final break", "key\tL1\tL2\nHello\tHi\tHallo", 1, 3},
      {"two final breaks: one more empty row", "key\tL1\tL2\nHello\tHi\tHallo\n\n", 2, 3},
  };
  for (const auto& c : cases) {
    std::optional<Table> table = Load(c.text);
    ASSERT_TRUE(table) << c.name;
    EXPECT_EQ(table->DataRows(), c.dataRows) << c.name;
    EXPECT_EQ(table->Columns(), c.columns) << c.name;
    std::string value;
    EXPECT_TRUE(table->TryGetValue("Hello", "L2", value)) << c.name;
    EXPECT_EQ(value, "Hallo") << c.name;
    // The value still holds "Hallo" here, so the next check shows that a failed lookup overwrites
    // the output instead of leaving it alone.
    EXPECT_FALSE(table->TryGetValue("Hello", "L3", value)) << c.name;
    EXPECT_EQ(value, "NO_VALUE") << c.name;
    EXPECT_FALSE(table->TryGetValue("Bye", "L1", value)) << c.name;
    EXPECT_EQ(value, "NO_VALUE") << c.name;
  }
}

TEST_F(TranslationTableTest, LeadingTabIsTrimmedAwaySoTheTextBecomesTheKey) {
  std::optional<Table> table = Load("key\tL1\n\tText\n");
  ASSERT_TRUE(table);
  std::string value;
  // Once the leading tab is gone the row has a single cell, "Text", in the key column. Looking up
  // that column returns the key itself.
  EXPECT_TRUE(table->TryGetValue("Text", "key", value));
  EXPECT_EQ(value, "Text");
  // The column exists but the row is too short, which counts as found with an empty text rather
  // than as a missing value.
  EXPECT_TRUE(table->TryGetValue("Text", "L1", value));
  EXPECT_EQ(value, "") << "the short row has no cell there";
}

TEST_F(TranslationTableTest, DuplicateKeysLogOneErrorAndTheFirstWins) {
  std::optional<Table> table = Load("key\tEnglish\nHello\tHi\nHello\tHey\nBye\t\n");
  ASSERT_TRUE(table);
  // The capture starts after the load, so the duplicate error it counts must come from GetColumn
  // and not from parsing.
  eng::LogCapture log;
  eng::OrderedMap<std::string, std::string> column;
  ASSERT_TRUE(table->GetColumn("English", column));
  EXPECT_EQ(log.Count("Dublicate key: Hello , value - Hey"), 1u);
  ASSERT_EQ(column.size(), 1u) << "an empty text is skipped";
  EXPECT_EQ(column.begin()->second, "Hi");
  std::string value;
  EXPECT_TRUE(table->TryGetValue("Hello", "English", value));
  EXPECT_EQ(value, "Hi");
  // A failed call also empties the map, which held the entry for Hello until now.
  EXPECT_FALSE(table->GetColumn("German", column));
  EXPECT_TRUE(column.empty());
}

TEST_F(TranslationTableTest, HeaderShorterThanARowLeavesTheExtraColumnNameless) {
  std::optional<Table> table = Load("key\tL1\nHello\tHi\tHallo\n");
  ASSERT_TRUE(table);
  // The widest row sets the column count, so it is 3 although the header names two. The next check
  // makes sure an empty name does not select the unnamed column.
  EXPECT_EQ(table->Columns(), 3);
  eng::OrderedMap<std::string, std::string> column;
  EXPECT_FALSE(table->GetColumn("", column));
}

TEST_F(TranslationTableTest, MissingFileBuildsNoTableAndKeepsTheTexts) {
  // A text is stored beforehand so that a failed load that cleared the language would be noticed.
  eng::Localization::SetText("English", "Hello", "Hi");
  std::vector<std::vector<std::string>> raws;
  int columns = 0;
  EXPECT_FALSE(TSVLoadSave::GetFileTSV("Languages", raws, columns));
  EXPECT_EQ(columns, -1);
  EXPECT_FALSE(TSVLoadSave::LoadLanguage("English"));
  EXPECT_EQ(eng::Localization::Get("Hello"), "Hi");
}

TEST_F(TranslationTableTest, LanguageColumnReplacesThatLanguagesTexts) {
  eng::Localization::SetText("English", "Old", "Gone");
  // The column replaces the whole language: the key "Old" is missing from the table and so must
  // disappear.
  Load("key\tEnglish\tGerman\nHello\tHi\tHallo\n");
  EXPECT_TRUE(TSVLoadSave::LoadLanguage("English"));
  EXPECT_EQ(eng::Localization::Get("Hello"), "Hi");
  EXPECT_FALSE(eng::Localization::HasKey("Old"));
  EXPECT_FALSE(TSVLoadSave::LoadLanguage("French")) << "a missing column keeps the texts";
  EXPECT_EQ(eng::Localization::Get("Hello"), "Hi");
}

TEST(TsvHelpers, ClearFromNullEndDropsOneEmptyLastElement) {
  using V = std::vector<std::string>;
  // One call removes a single empty element, so a second empty cell survives. Empty input comes
  // back empty.
  EXPECT_EQ(TSVLoadSave::ClearFromNullEnd(V{"a", "", ""}), (V{"a", ""}));
  EXPECT_EQ(TSVLoadSave::ClearFromNullEnd(V{"a", "b"}), (V{"a", "b"}));
  EXPECT_EQ(TSVLoadSave::ClearFromNullEnd(V{}), V{});
}

TEST(TsvHelpers, GeneratedCsvHasTheCellsAndCommasOfItsSize) {
  // Two rows of three cells need one line break, and the letter P is counted as a stand-alone
  // marker for each of the 2 * 3 cells.
  std::string text = TSVLoadSave::GenerateCSV(2, 3);
  size_t lineBreak = text.find('\n');
  ASSERT_NE(lineBreak, std::string::npos);
  std::string first = text.substr(0, lineBreak);
  std::string last = text.substr(lineBreak + 1);
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), 3) << "every line but the last ends with a comma";
  EXPECT_EQ(std::count(last.begin(), last.end(), ','), 2);
  EXPECT_EQ(std::count(text.begin(), text.end(), 'P'), 6);
}

}  // namespace
