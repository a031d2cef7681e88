/*
 * Tests a map that iterates in the order keys were first inserted while still offering lookup by
 * key. The Keys helper turns that order into a plain list, which the tests compare after
 * assigning, erasing, copying and moving. Lookups are checked beside the order, since the two must
 * stay in step.
 */
#include "engine/math/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

std::vector<std::string> Keys(const OrderedMap<std::string, int>& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(OrderedMap, IteratesInInsertionOrder) {
  OrderedMap<std::string, int> map;
  map["c"] = 1;
  map.insert_or_assign("a", 2);
  map["b"] = 3;
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "a", "b"}));
  // Assigning to an existing key replaces its value and keeps its place at the front.
  auto [it, inserted] = map.insert_or_assign("c", 9);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(it->second, 9);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "a", "b"}));
}

TEST(OrderedMap, EraseKeepsOrderAndReinsertGoesLast) {
  OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
  EXPECT_EQ(map.erase("b"), 1u);
  EXPECT_EQ(map.erase("zz"), 0u);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c", "d"}));
  // The erased key has lost its old place, so it now comes after d.
  map["b"] = 5;
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c", "d", "b"}));
  // Erasing by iterator returns the following element in insertion order, here c.
  auto next = map.erase(map.find("a"));
  EXPECT_EQ(next->first, "c");
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "d", "b"}));
  EXPECT_EQ(map.size(), 3u);
  EXPECT_FALSE(map.contains("a"));
  EXPECT_TRUE(map.contains("b"));
  EXPECT_EQ(map.find("b")->second, 5);
  EXPECT_EQ(map.find("a"), map.end());
}

TEST(OrderedMap, CopiesAreIndependentAndMovesKeepLookups) {
  OrderedMap<std::string, int> map{{"x", 1}, {"y", 2}};
  OrderedMap<std::string, int> copy = map;
  copy["x"] = 10;
  copy.erase("y");
  EXPECT_EQ(map.find("x")->second, 1);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"x", "y"}));
  // Lookup, erase and clear must work in the new owner; the source is not used again.
  OrderedMap<std::string, int> moved = std::move(map);
  EXPECT_EQ(moved.find("y")->second, 2);
  moved.erase("x");
  EXPECT_EQ(Keys(moved), (std::vector<std::string>{"y"}));
  moved.clear();
  EXPECT_TRUE(moved.empty());
  EXPECT_FALSE(moved.contains("y"));
}

}  // namespace
}  // namespace eng
