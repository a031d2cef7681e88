// An object's components keep the order they were added in, also past the three an object holds in
// place and after some of them are destroyed and freed; every component is freed once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

int g_freed = 0;

struct Counted : Component {
  ~Counted() override { ++g_freed; }
};

class ComponentOrderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_freed = 0;
  }
};

std::vector<Component*> Live(const GameObject& go) { return go.GetComponents<Component>(); }

TEST_F(ComponentOrderTest, ComponentsKeepTheirOrderThroughGrowthAndFrees) {
  struct Case {
    int added;                 // besides the transform
    std::vector<int> destroy;  // places among the added ones
  };
  const Case cases[] = {
      {1, {}},     {2, {0}},       {3, {2}},          {4, {}},   {4, {0}},
      {5, {1, 3}}, {7, {0, 6, 3}}, {13, {12, 0, 5, 6}}, {6, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.added) + " added, " + std::to_string(c.destroy.size()) + " destroyed");
    g_freed = 0;
    auto* go = GameObject::Create("Holder");
    std::vector<Component*> added;
    for (int i = 0; i < c.added; ++i) added.push_back(go->AddComponent<Counted>());
    std::vector<Component*> expected{go->transform()};
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(Live(*go), expected);

    for (int place : c.destroy) {
      Destroy(added[static_cast<size_t>(place)]);
      std::erase(expected, added[static_cast<size_t>(place)]);
    }
    EXPECT_EQ(Live(*go), expected) << "destroyed ones are left out at once";
    Frames(1);
    EXPECT_EQ(g_freed, static_cast<int>(c.destroy.size()));
    EXPECT_EQ(Live(*go), expected) << "after the frees";

    // One more after the frees goes last.
    expected.push_back(go->AddComponent<Counted>());
    EXPECT_EQ(Live(*go), expected);
    for (Component* k : expected) EXPECT_EQ(k->gameObject(), go);

    Destroy(go);
    Frames(1);
    EXPECT_EQ(g_freed, c.added + 1);
  }
}

}  // namespace
}  // namespace eng::testing
