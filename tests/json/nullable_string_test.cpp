/*
 * Takes NullableString through its states (unset, empty, stored inline, stored on the heap) and
 * checks that construction, copying, moving, comparison and JSON keep the text and the difference
 * between null and empty. Values() supplies one sample per kind and size, Make turns a sample into
 * an object, and ExpectHolds compares an object with its sample. Most tests loop over these
 * samples, or over pairs of them, so a sample added there is covered by those loops.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace {
using eng::json::NullableString;

// Unset, empty, inline (short, a server id, the inline limit) and heap texts (one past the limit, long).
const std::vector<std::optional<std::string>>& Values() {
  // Built once and returned by reference, so the references the loops take stay valid.
  static const std::vector<std::optional<std::string>> values = {
      std::nullopt,
      "",
      "b1",
      "65a1f0c2e4b0d93a7c1e2f40",
      std::string(NullableString::kInline, 'x'),
      std::string(NullableString::kInline + 1, 'x'),
      std::string(300, 'y') + std::string(1, '\0') + "z",
  };
  return values;
}

// Gives the length instead of the text, as the longest sample has 302 characters with a zero byte
// among them.
std::string Label(const std::optional<std::string>& value) {
  return value ? std::to_string(value->size()) + " chars" : "unset";
}

NullableString Make(const std::optional<std::string>& value) {
  return value ? NullableString(*value) : NullableString();
}

void ExpectHolds(const NullableString& s, const std::optional<std::string>& value) {
  // Both checks are needed, since unset and empty each read back as "".
  EXPECT_EQ(s.IsSet(), value.has_value());
  EXPECT_EQ(std::string(s.Text()), value.value_or(""));
}

TEST(NullableString, HoldsUnsetEmptyInlineAndLongTextsThroughEveryConstructor) {
  for (const auto& value : Values()) {
    SCOPED_TRACE(Label(value));
    ExpectHolds(Make(value), value);
    if (!value) continue;
    // The samples are const and shared, so a copy is made to be moved from.
    std::string moved = *value;
    ExpectHolds(NullableString(std::move(moved)), value);
    ExpectHolds(NullableString(std::string_view(*value)), value);
    // A C string ends at its first zero byte, which would cut the 302-character sample to 300, so
    // that one is left out here.
    if (value->find('\0') == std::string::npos) ExpectHolds(NullableString(value->c_str()), value);
  }
}

TEST(NullableString, CopiesAndMovesBetweenEveryPairOfStatesStayIndependent) {
  for (const auto& from : Values()) {
    for (const auto& to : Values()) {
      SCOPED_TRACE(Label(from) + " into " + Label(to));
      const NullableString source = Make(from);

      NullableString copied = Make(to);
      // The target already holds another state, so its old text has to be given up as the new one
      // comes in. The seven samples make 49 such pairs.
      copied = source;
      ExpectHolds(copied, from);
      ExpectHolds(source, from);
      // Clearing the copy must not touch the source, as it would if the two shared one buffer.
      copied.Reset();
      ExpectHolds(source, from);

      NullableString constructed(source);
      ExpectHolds(constructed, from);

      NullableString donor = Make(from);
      NullableString assigned = Make(to);
      assigned = std::move(donor);
      ExpectHolds(assigned, from);
      // Moves on a value that itself arrived by a move, to show that the first move left a
      // complete object.
      NullableString taken(std::move(assigned));
      ExpectHolds(taken, from);
    }
    NullableString self = Make(from);
    NullableString& alias = self;
    self = alias;
    ExpectHolds(self, from);
    // Moving onto itself must keep the text, which is more than the standard library promises for
    // its own types.
    self = std::move(alias);
    ExpectHolds(self, from);
  }
}

TEST(NullableString, UnsetEmptyAndTextsCompareApart) {
  const auto& values = Values();
  // The samples all differ, so only i == j compares equal, and unset is not equal to "". Make
  // builds two separate objects each time, so it is the contents that are compared.
  for (size_t i = 0; i < values.size(); ++i)
    for (size_t j = 0; j < values.size(); ++j) EXPECT_EQ(Make(values[i]) == Make(values[j]), i == j) << i << " " << j;
  // One text is the start of the other in both pairs, so the length has to count too.
  EXPECT_NE(NullableString("ab"), NullableString("abc"));
  EXPECT_NE(NullableString(std::string(40, 'a')), NullableString(std::string(40, 'a') + "b"));
  EXPECT_EQ(NullableString("b1"), "b1");
}

TEST(NullableString, TakeMovesTheTextOutAndLeavesItUnset) {
  for (const auto& value : Values()) {
    NullableString s = Make(value);
    EXPECT_EQ(std::move(s).Take(), value.value_or(""));
    // Looking at the object after the move is intended: being unset is a promised result of Take.
    EXPECT_FALSE(s.IsSet());
  }
}

TEST(NullableString, TheTextServesWhereAStringIs) {
  const NullableString id(std::string("65a1f0c2e4b0d93a7c1e2f40"));
  const NullableString longId(std::string(50, 'q'));
  std::map<std::string, int> ordered = {{"65a1f0c2e4b0d93a7c1e2f40", 1}, {std::string(50, 'q'), 2}};
  std::unordered_map<std::string, int> hashed(ordered.begin(), ordered.end());
  EXPECT_EQ(ordered.at(id.Text()), 1);
  EXPECT_EQ(hashed.at(longId.Text()), 2);
  // The standard gives equal hashes for a string and a view of the same characters, and the text
  // must convert to either.
  EXPECT_EQ(std::hash<std::string>{}(id.Text()), std::hash<std::string_view>{}(id.Text()));

  const std::string copy = id.Text();
  EXPECT_EQ(copy, "65a1f0c2e4b0d93a7c1e2f40");
  EXPECT_EQ("building " + id.Text() + "!", "building 65a1f0c2e4b0d93a7c1e2f40!");
  EXPECT_EQ(std::string("[") + longId.Text() + ']', "[" + std::string(50, 'q') + "]");
  EXPECT_EQ(id.Text() + longId.Text(), "65a1f0c2e4b0d93a7c1e2f40" + std::string(50, 'q'));
  EXPECT_TRUE(NullableString().Text().empty());
}

struct Ids {
  NullableString a;
  NullableString b;
  NullableString c;
  NullableString d;
  TARVOSA_RECORD(a, b, c, d)
};

TEST(NullableString, ReadsAndWritesNullEmptyNumbersAndTextsOfEveryLength) {
  // Exactly at the inline limit and one character past it, so that reading and writing cross from
  // one storage to the other.
  const std::string atLimit(NullableString::kInline, 'x'), pastLimit(NullableString::kInline + 1, 'x');
  Ids ids;
  const std::string text = R"({"a":null,"b":"","c":")" + atLimit + R"(","d":")" + pastLimit + "\"}";
  ASSERT_TRUE(eng::json::Read(text, ids).clean);
  ExpectHolds(ids.a, std::nullopt);
  ExpectHolds(ids.b, "");
  ExpectHolds(ids.c, atLimit);
  ExpectHolds(ids.d, pastLimit);
  // The input is spelled just as the writer spells it, so the output must match it to the byte,
  // null and "" included.
  EXPECT_EQ(eng::json::Write(ids), text);

  // The same record is read again, so the long text in d gives way to a short one. Numbers are
  // accepted and kept as their text.
  ASSERT_TRUE(eng::json::Read(R"({"a":12,"b":-1.5,"c":"\u0041\"\\","d":"é"})", ids).clean);
  ExpectHolds(ids.a, "12");
  ExpectHolds(ids.b, "-1.5");
  ExpectHolds(ids.c, "A\"\\");
  ExpectHolds(ids.d, "é");

  auto result = eng::json::Read(R"({"a":"kept","b":[1],"c":{}})", ids);
  EXPECT_FALSE(result.clean);
  // Both b and c have the wrong shape, yet the error names only the first. Each ends up unset and
  // does not keep its text from the read before.
  EXPECT_EQ(result.error, "b: expected a string");
  ExpectHolds(ids.a, "kept");
  ExpectHolds(ids.b, std::nullopt);
  ExpectHolds(ids.c, std::nullopt);
}

}  // namespace
