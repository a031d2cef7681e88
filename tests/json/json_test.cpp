/*
 * Fixes how records are read from JSON and written to it, using Sample, a record with many kinds
 * of field, and Filled(), the value that the writing, round-trip and key-order tests share. A read
 * reports two things: ok when the text parses as an object, and clean when its values also fit the
 * fields. A value that does not fit leaves its field at the default and is named in the error,
 * while the other fields are still read. Text that fails as a whole leaves a default record.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "tests/support/label.h"

namespace {
using eng::json::NullableString;
using eng::json::RawValue;

// Used both as a plain and as an optional field, to show nested records with and without a null
// state.
struct Timer {
  int64_t start = 0;
  int64_t finish = 0;
  int32_t progress = 0;
  TARVOSA_RECORD(start, finish, progress)
  bool operator==(const Timer&) const = default;
};

struct Sample {
  // Keeps null apart from the empty text, which a plain std::string such as name cannot do.
  NullableString _id;
  std::string name;
  int32_t level = 0;
  int64_t createdAt = 0;
  float ratio = 0;
  double exact = 0;
  bool started = false;
  std::vector<int32_t> list;
  std::map<std::string, int32_t> properties;
  // Null or an absent key leaves it empty, while {} makes a Timer with default values; for fixed,
  // null means the default Timer.
  std::optional<Timer> building;
  Timer fixed;
  // Holds JSON of whatever shape and keeps its members in the order they were given.
  RawValue extra;
  TARVOSA_RECORD(_id, name, level, createdAt, ratio, exact, started, list, properties, building, fixed, extra)
  bool operator==(const Sample&) const = default;
};

// Each field differs from its default, so one that the reader or writer skips shows up in a
// comparison.
Sample Filled() {
  Sample s;
  s._id = "b1";
  // Holds a two-byte UTF-8 character, to be written as it is, and quotes, which must be escaped.
  s.name = "Caf\xc3\xa9 \"Roma\"";
  s.level = -3;
  // Too large for 32 bits, so a narrowing on the way would show.
  s.createdAt = 1700000000123;
  // Must be written as 0.1. Widened to double first, it would print as 0.10000000149011612.
  s.ratio = 0.1f;
  s.exact = 2.5;
  s.started = true;
  s.list = {1, 2};
  // Given as b, a but written as a, b, since std::map sorts its keys; extra below keeps z before
  // a.
  s.properties = {{"b", 2}, {"a", 1}};
  s.building = Timer{10, 20, 50};
  s.fixed = Timer{1, 2, 3};
  s.extra.value = eng::json::Document::parse(R"({"z":1,"a":[true,null]})");
  return s;
}

TEST(JsonWrite, FieldsInDeclarationOrderWithNulls) {
  // Unset strings, empty optionals and raw values are written as null instead of being left out,
  // and whole reals keep their ".0".
  EXPECT_EQ(eng::json::Write(Sample{}),
            R"({"_id":null,"name":"","level":0,"createdAt":0,"ratio":0.0,"exact":0.0,"started":false,"list":[],)"
            R"("properties":{},"building":null,"fixed":{"start":0,"finish":0,"progress":0},"extra":null})");
  EXPECT_EQ(eng::json::Write(Filled()),
            R"({"_id":"b1","name":"Café \"Roma\"","level":-3,"createdAt":1700000000123,"ratio":0.1,"exact":2.5,)"
            R"("started":true,"list":[1,2],"properties":{"a":1,"b":2},"building":{"start":10,"finish":20,)"
            R"("progress":50},"fixed":{"start":1,"finish":2,"progress":3},"extra":{"z":1,"a":[true,null]}})");
}

TEST(JsonWrite, InvalidUtf8IsReplacedNotThrown) {
  Sample s;
  s.name = "bad \xff byte";
  // The byte FF cannot occur in UTF-8. It becomes U+FFFD, the bytes EF BF BD, and the text around
  // it stays.
  EXPECT_NE(eng::json::Write(s).find("bad \xef\xbf\xbd byte"), std::string::npos);
}

TEST(JsonWrite, IndentedDumpForLogs) {
  Timer t{1, 2, 3};
  EXPECT_EQ(eng::json::WriteIndented(t), "{\n  \"start\": 1,\n  \"finish\": 2,\n  \"progress\": 3\n}");
}

TEST(JsonRead, RoundTripIsExactAndClean) {
  Sample read;
  auto result = eng::json::Read(eng::json::Write(Filled()), read);
  ASSERT_TRUE(result.ok);
  EXPECT_TRUE(result.clean) << result.error;
  EXPECT_EQ(read, Filled());
  // Writing the read record again must give the same text, which also covers differences that ==
  // on the records would not show.
  EXPECT_EQ(eng::json::Write(read), eng::json::Write(Filled()));
}

// The members of Filled() as written, to be laid out in other orders.
std::vector<std::pair<std::string, std::string>> FilledMembers() {
  std::vector<std::pair<std::string, std::string>> members;
  const auto written = eng::json::Document::parse(eng::json::Write(Filled()));
  // Each value is turned back into JSON text, so that ObjectText can join the members in whatever
  // order a test wants.
  for (const auto& [key, value] : written.items()) members.emplace_back(key, value.dump());
  return members;
}

std::string ObjectText(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string text = "{";
  // The text is longer than "{" from the second member on, and from then a comma goes first. Keys
  // are not escaped, so they must be free of quotes and backslashes.
  for (const auto& [key, value] : members) text += (text.size() > 1 ? ",\"" : "\"") + key + "\":" + value;
  return text + "}";
}

// Fields are found wherever their keys stand, among keys that look like theirs, in objects with more
// members than a record has fields; a repeated key counts with its last value however far apart.
TEST(JsonRead, FieldsAreFoundWhereverTheirKeysStand) {
  const auto fields = FilledMembers();
  // The fillers push the real keys further back. With 70 of them the object has 70 + 6 + 24 = 100
  // members for a record of 12 fields.
  for (size_t fillers : {0u, 5u, 31u, 40u, 70u}) {
    std::vector<std::pair<std::string, std::string>> reversed;
    for (size_t i = 0; i < fillers; ++i) reversed.emplace_back("k" + std::to_string(i), std::to_string(i));
    // Near misses: the same length with another last letter, one letter short, one too many,
    // another case. "[1]" fits none of the fields they resemble, so a wrong match would make the
    // read unclean.
    for (const char* decoy : {"lever", "nam", "names", "Level", "_i", "fixe"}) reversed.emplace_back(decoy, "[1]");
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
      reversed.push_back(*it);
      // The nested "level" belongs to an unknown key's object and must not reach the record's own
      // level.
      reversed.emplace_back("after_" + it->first, "{\"level\":1}");
    }
    SCOPED_TRACE(fillers);
    Sample read;
    auto result = eng::json::Read(ObjectText(reversed), read);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.clean) << result.error;
    EXPECT_EQ(read, Filled());

    auto repeated = fields;
    // Index 2 is the real level, so its values come as "x", -3 and finally 9. The unreadable first
    // one must not spoil clean, because a later value replaces it.
    repeated.insert(repeated.begin() + 2, {"level", "\"x\""});
    for (size_t i = 0; i < fillers; ++i) repeated.emplace_back("k" + std::to_string(i), "null");
    repeated.emplace_back("level", "9");
    repeated.emplace_back("fixed", "{\"start\":4,\"start\":5}");
    result = eng::json::Read(ObjectText(repeated), read);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.clean) << result.error;
    Sample expected = Filled();
    expected.level = 9;
    // The second "fixed" replaces the first as a whole: finish and progress fall back to 0 instead
    // of keeping 2 and 3, and the repeated start inside it ends at 5.
    expected.fixed = Timer{5, 0, 0};
    EXPECT_EQ(read, expected);
  }
}

// A string with room after its text is parsed in place: only its text counts, not what the room holds.
TEST(JsonRead, ATextWithRoomAfterItReadsOnlyItsText) {
  struct Case {
    std::string text;
    size_t keep;  // bytes of text kept; the rest stays in the string's room
    bool ok;
    int32_t level;
  };
  const std::string whole = "{\"level\":7,\"name\":\"abc\"}";
  // Cut here the text is {"level":7 without its closing brace, while the bytes that would complete
  // it still lie beyond the end. The read must fail and leave level at 0, though the 7 was in the
  // text.
  const size_t afterLevel = whole.find(',');
  for (const Case& c : {Case{whole, whole.size(), true, 7}, Case{whole + "garbage", whole.size(), true, 7},
                        Case{whole, afterLevel, false, 0}, Case{whole, whole.size() - 1, false, 0},
                        Case{"\xEF\xBB\xBF" + whole, whole.size() + 3, true, 7}, Case{whole, 0, false, 0}}) {
    std::string text = c.text;
    text.reserve(text.size() + 256);
    // Shrinking keeps the capacity, so apart from the new terminator the cut-off bytes stay in
    // place behind the text.
    text.resize(c.keep);
    // The case means something only if there is room after the text, so that is asserted first.
    ASSERT_GE(text.capacity() - text.size(), 64u);
    SCOPED_TRACE(text);
    Sample read;
    auto result = eng::json::Read(text, read);
    EXPECT_EQ(result.ok, c.ok) << result.error;
    EXPECT_EQ(read.level, c.level);
    // A view says nothing about room behind its text, so it must reach the same result and the
    // same error as the string.
    auto viewed = eng::json::Read(std::string_view(text), read);
    EXPECT_EQ(viewed.ok, result.ok);
    EXPECT_EQ(viewed.error, result.error);
  }
}

// One row of the table below: a text, whether it reads cleanly, and a check of the resulting
// record. The rows are all texts that parse as an object; those that do not have their own test.
struct ReadCase {
  const char* text;
  bool clean;
  const char* error;  // expected start of the error text when not clean
  std::function<void(const Sample&)> check;
};
// GoogleTest finds this by argument-dependent lookup and prints a parameter through it instead of
// dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << test::Label(c.text); }

class JsonReadCases : public testing::TestWithParam<ReadCase> {};

TEST_P(JsonReadCases, Reads) {
  const auto& c = GetParam();
  Sample s;
  s.level = 99;  // the read resets the record first
  auto result = eng::json::Read(c.text, s);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.clean, c.clean) << result.error;
  if (!c.clean) {
    // rfind from position 0 can match only at the start, so the message may go on after the
    // expected words.
    EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
  }
  c.check(s);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonReadCases,
    testing::Values(
        ReadCase{"{}", true, "", [](const Sample& s) { EXPECT_EQ(s, Sample{}); }},
        ReadCase{R"({"_id":null,"level":null,"list":null,"fixed":null})", true, "",
                 [](const Sample& s) { EXPECT_EQ(s, Sample{}); }},
        ReadCase{R"({"level":2,"unknown":{"deep":[1]},"_id":"x"})", true, "",
                 [](const Sample& s) {
                   EXPECT_EQ(s.level, 2);
                   EXPECT_EQ(s._id, "x");
                 }},
        ReadCase{R"({"_id":""})", true, "",
                 [](const Sample& s) {
                   // An empty text counts as set; only null or an absent key leaves the id unset.
                   EXPECT_TRUE(s._id.IsSet());
                   EXPECT_EQ(s._id, "");
                 }},
        ReadCase{R"({"level":"42","createdAt":"9007199254740993","exact":"1.25","name":17})", true, "",
                 [](const Sample& s) {
                   EXPECT_EQ(s.level, 42);
                   // This is 2^53 + 1, which a double cannot hold, so the quoted digits must be
                   // parsed as an integer. Conversion also goes the other way: the number 17
                   // becomes the text "17".
                   EXPECT_EQ(s.createdAt, 9007199254740993);
                   EXPECT_EQ(s.exact, 1.25);
                   EXPECT_EQ(s.name, "17");
                 }},
        ReadCase{R"({"createdAt":9223372036854775807,"level":-2147483648})", true, "",
                 [](const Sample& s) {
                   // The largest and smallest values still fit; 2147483648 for level and
                   // 9223372036854775808 for createdAt, in the rows below, are just out of range.
                   EXPECT_EQ(s.createdAt, INT64_MAX);
                   EXPECT_EQ(s.level, INT32_MIN);
                 }},
        ReadCase{R"({"level":3.0})", true, "", [](const Sample& s) { EXPECT_EQ(s.level, 3); }},
        ReadCase{R"({"level":3.5})", false, "level: expected an integer",
                 [](const Sample& s) { EXPECT_EQ(s.level, 0); }},
        ReadCase{R"({"level":2147483648,"name":"kept"})", false, "level: integer out of range",
                 [](const Sample& s) {
                   // The field that failed gets its default, and the one after it is still read.
                   EXPECT_EQ(s.level, 0);
                   EXPECT_EQ(s.name, "kept");
                 }},
        ReadCase{R"({"createdAt":9223372036854775808})", false, "createdAt: integer out of range",
                 [](const Sample& s) { EXPECT_EQ(s.createdAt, 0); }},
        ReadCase{R"({"level":"4x"})", false, "level: expected an integer",
                 [](const Sample& s) { EXPECT_EQ(s.level, 0); }},
        ReadCase{R"({"started":1})", false, "started: expected true or false",
                 [](const Sample& s) { EXPECT_FALSE(s.started); }},
        ReadCase{R"({"name":[1]})", false, "name: expected a string",
                 [](const Sample& s) { EXPECT_EQ(s.name, ""); }},
        ReadCase{R"({"list":[1,"x",3]})", false, "list[1]: expected an integer",
                 [](const Sample& s) { EXPECT_EQ(s.list, (std::vector<int32_t>{1, 0, 3})); }},
        ReadCase{R"({"list":{"a":1}})", false, "list: expected an array",
                 [](const Sample& s) { EXPECT_TRUE(s.list.empty()); }},
        ReadCase{R"({"properties":{"a":1,"b":"z"}})", false, "properties.b: expected an integer",
                 [](const Sample& s) { EXPECT_EQ(s.properties.at("a"), 1); }},
        ReadCase{R"({"fixed":5})", false, "fixed: expected an object",
                 [](const Sample& s) { EXPECT_EQ(s.fixed, Timer{}); }},
        ReadCase{R"({"building":{"progress":true}})", false, "building.progress: expected an integer",
                 [](const Sample& s) { EXPECT_TRUE(s.building.has_value()); }},
        ReadCase{R"({"building":null})", true, "", [](const Sample& s) { EXPECT_FALSE(s.building); }},
        // A key given twice keeps its last value; a first value of the wrong shape does not count.
        ReadCase{R"({"level":"x","name":"a","list":[1],"level":2,"list":[7,8]})", true, "",
                 [](const Sample& s) {
                   EXPECT_EQ(s.level, 2);
                   EXPECT_EQ(s.name, "a");
                   EXPECT_EQ(s.list, (std::vector<int32_t>{7, 8}));
                 }},
        ReadCase{R"({"fixed":{"start":1,"start":3},"properties":{"a":1,"a":5}})", true, "",
                 [](const Sample& s) {
                   // The last value also wins inside a nested record and inside a map.
                   EXPECT_EQ(s.fixed.start, 3);
                   EXPECT_EQ(s.properties.at("a"), 5);
                 }},
        // Integers wider than 64 bits read as reals, as anywhere else in the reply.
        ReadCase{R"({"unknown":123456789012345678901234567890,"level":4})", true, "",
                 [](const Sample& s) { EXPECT_EQ(s.level, 4); }},
        ReadCase{R"({"createdAt":123456789012345678901234567890})", false, "createdAt: expected an integer",
                 [](const Sample& s) { EXPECT_EQ(s.createdAt, 0); }},
        ReadCase{"\xEF\xBB\xBF{\"level\":6}", true, "", [](const Sample& s) { EXPECT_EQ(s.level, 6); }},
        ReadCase{R"({"building":{}})", true, "",
                 [](const Sample& s) { EXPECT_EQ(s.building, std::optional<Timer>(Timer{})); }},
        ReadCase{R"({"extra":{"z":[1,{"b":2,"a":1}],"a":"\u00e9"}})", true, "",
                 [](const Sample& s) {
                   // Member order is kept at each depth, and the escaped character comes out as
                   // its two UTF-8 bytes.
                   EXPECT_EQ(eng::json::Dump(s.extra.value), "{\"z\":[1,{\"b\":2,\"a\":1}],\"a\":\"\xc3\xa9\"}");
                 }}));

// A lone surrogate escape is valid JSON text: it reads as U+FFFD and the rest of the record is kept.
TEST(JsonRead, LoneSurrogateEscapesReadAsTheReplacementCharacter) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    const char* text;
    std::string name;
  } cases[] = {
      {R"({"name":"\ud800","level":3})", fffd},
      {R"({"name":"a\uDFFFb","level":3})", "a" + fffd + "b"},
      {R"({"name":"\udc00\ud800","level":3})", fffd + fffd},
      {R"({"name":"\ud800\ud800\udc00","level":3})", fffd + "\xF0\x90\x80\x80"},
      {R"({"name":"\ud83d\ude00","level":3})", "\xF0\x9F\x98\x80"},
      {R"({"name":"\\ud800","level":3})", "\\ud800"},
      {R"({"name":"\ud800","level":3,"unknown":123456789012345678901234567890})", fffd},
  };
  // Surrogates are paired from left to right: in high, high, low the first stands alone and
  // becomes U+FFFD, while the other two form U+10000. An escaped backslash before "ud800" makes
  // plain text of it, which must stay unchanged.
  for (const auto& c : cases) {
    Sample s;
    auto result = eng::json::Read(c.text, s);
    ASSERT_TRUE(result.ok) << c.text << ": " << result.error;
    EXPECT_TRUE(result.clean) << c.text;
    EXPECT_EQ(s.name, c.name) << c.text;
    EXPECT_EQ(s.level, 3) << c.text;

    // Parsing into a document must give the same text as reading into a record.
    auto document = eng::json::Parse(c.text);
    ASSERT_TRUE(document) << c.text;
    EXPECT_EQ((*document)["name"], c.name) << c.text;
  }
  // Only well-formed escapes are mended: three hex digits, or a string that never closes, still
  // fail in both readers.
  for (const char* text : {R"({"name":"\ud80"})", R"({"name":"\ud800)"}) {
    Sample s;
    EXPECT_FALSE(eng::json::Read(text, s).ok) << text;
    EXPECT_FALSE(eng::json::Parse(text)) << text;
  }
}

TEST(JsonRead, FailsForTextThatIsNotAnObject) {
  // A reader that recursed once per bracket could run out of stack at this depth; the text must
  // come back as a failed read.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (std::string text : {"", "<html><body>502 Bad Gateway</body></html>", "[1,2]", "\"text\"", "null", "{",
                           "{\"a\":1}garbage", "{\"name\":\"\xff\"}", deep.c_str()}) {
    Sample s;
    s.level = 5;
    auto result = eng::json::Read(text, s);
    // Only the first 40 characters are shown, as the nested text is 200000 long.
    EXPECT_FALSE(result.ok) << text.substr(0, 40);
    EXPECT_FALSE(result.clean);
    EXPECT_FALSE(result.error.empty());
    // The 5 set above must be gone: a failed read resets the record too, so old values cannot pass
    // for new ones.
    EXPECT_EQ(s, Sample{});
  }
}

}  // namespace
