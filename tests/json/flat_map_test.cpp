/*
 * Checks FlatMap directly and then as a record field beside std::map, which serves as the
 * reference for reading and writing. In both uses keys come out sorted and a repeated key keeps
 * its last value.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace {
using eng::json::FlatMap;

TEST(FlatMap, KeepsKeysSortedAndTheLastValueOfARepeatedKey) {
  FlatMap<int> map = {{"sold", 1}, {"lastRent", 2}, {"sold", 3}, {"withStart", 4}};
  map["needsMet"] = 5;
  map["lastRent"] += 10;
  std::vector<std::pair<std::string, int>> items(map.begin(), map.end());
  // "sold" was given as 1 and then 3, so 3 stays; "lastRent" is 2 + 10 = 12.
  EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{
                       {"lastRent", 12}, {"needsMet", 5}, {"sold", 3}, {"withStart", 4}}));
  EXPECT_EQ(map.at("sold"), 3);
  EXPECT_THROW(map.at("missing"), std::out_of_range);
  // "s" is only the start of "sold", so a lookup must compare whole keys. "zzz" sorts after all
  // the keys and lands on end().
  EXPECT_FALSE(map.contains("s"));
  EXPECT_EQ(map.find("zzz"), map.end());
  // The order in which the pairs were given plays no part in equality.
  EXPECT_EQ(map, (FlatMap<int>{{"withStart", 4}, {"sold", 3}, {"needsMet", 5}, {"lastRent", 12}}));
  EXPECT_NE(map, (FlatMap<int>{{"withStart", 4}}));

  // Assign drops the former contents: "sold" and the others are gone afterwards.
  map.Assign({{"b", 1}, {"a", 2}, {"b", 3}, {"c", 4}, {"a", 5}, {"b", 6}});
  items.assign(map.begin(), map.end());
  EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{{"a", 5}, {"b", 6}, {"c", 4}}));

  // Past the short sort too: 100 keys, each given twice in falling order, keep their second values.
  std::vector<std::pair<std::string, int>> many;
  // Adding 1000 gives each number four digits, so text order is number order. The second round's
  // values are 1000 + i, which tells them from the first round's.
  for (int round = 0; round < 2; ++round)
    for (int i = 99; i >= 0; --i) many.emplace_back("k" + std::to_string(1000 + i), round * 1000 + i);
  map.Assign(many);
  ASSERT_EQ(map.size(), 100u);
  int i = 0;
  for (const auto& [key, value] : map) {
    EXPECT_EQ(key, "k" + std::to_string(1000 + i));
    // The key check above needs i before it is raised. The macro evaluates its argument once, so i
    // grows by one per item.
    EXPECT_EQ(value, 1000 + i++);
  }
}

// Both records name their field "properties", so the same text fits both and the problems they
// report carry the same path.
struct AsMap {
  std::map<std::string, int32_t> properties;
  TARVOSA_RECORD(properties)
};
struct AsFlatMap {
  FlatMap<int32_t> properties;
  TARVOSA_RECORD(properties)
};

// The flat map reads, fails and writes as std::map does.
TEST(FlatMap, ReadsAndWritesAsAStdMap) {
  // Empty, null and wrongly typed values, repeated keys, and an escaped and an empty key. No
  // results are spelled out, as std::map supplies them.
  for (const char* text : {R"({})", R"({"properties":{}})", R"({"properties":null})",
                           R"({"properties":{"sold":3,"lastRent":"1700000000","needsMet":0,"a":-1}})",
                           R"({"properties":{"b":1,"a":2,"b":"x","a":7}})", R"({"properties":{"a":1,"b":"z","c":3}})",
                           R"({"properties":{"a":1.5}})", R"({"properties":[1,2]})", R"({"properties":5})",
                           R"({"properties":{"a":1},"properties":{"b":2}})", R"({"properties":{"\u00e9":1,"e":2,"":3}})"}) {
    SCOPED_TRACE(text);
    AsMap map;
    AsFlatMap flat;
    const auto mapRead = eng::json::Read(text, map);
    const auto flatRead = eng::json::Read(text, flat);
    EXPECT_EQ(flatRead.clean, mapRead.clean);
    EXPECT_EQ(flatRead.problems, mapRead.problems);
    using Items = std::vector<std::pair<std::string, int32_t>>;
    // The two containers have different types, so their items are copied into vectors to be
    // compared in order.
    EXPECT_EQ(Items(flat.properties.begin(), flat.properties.end()), Items(map.properties.begin(), map.properties.end()));
    EXPECT_EQ(eng::json::Write(flat), eng::json::Write(map));
  }
}

}  // namespace
