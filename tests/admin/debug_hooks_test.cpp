// The two debug hooks that game code calls, and the developer account record.
#include <gtest/gtest.h>

#include "admin/action_debug.h"
#include "admin/cheat_menu.h"
#include "admin/multy_login_container.h"
#include "core/util/debug_c.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/math/random.h"
#include "tests/support/engine_fixture.h"

namespace {

class DebugHooksTest : public eng::testing::EngineTest {};

TEST_F(DebugHooksTest, TheBuildTraceWritesOnlyForTheWatchedBuildingOfAnEnabledPanel) {
  eng::LogCapture log;
  // The hook is static and may be called with no panel in the scene; it then writes nothing.
  ActionDebug::DebugBuild("no panel", "b1");
  EXPECT_TRUE(log.Lines().empty());

  auto* panel = eng::GameObject::Create("ActionDebug")->AddComponent<ActionDebug>();
  panel->_buildIdToDebug = "b1";
  ActionDebug::DebugBuild("other", "b2");
  EXPECT_TRUE(log.Lines().empty());
  ActionDebug::DebugBuild("watched", "b1");
  // Exactly one line in total, so the call for "b2" left no trace either.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("<color=#"));
  EXPECT_TRUE(log.Contains("watched</color>"));

  // The watched id is still "b1", so the silence below comes from the disabled state alone.
  panel->SetEnabled(false);
  log.Clear();
  ActionDebug::DebugBuild("disabled", "b1");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DebugHooksTest, CheatMenuInfoIsKeptUntilAMenuIsEnabledAndTheLastTextWins) {
  CheatMenu::SetInfo("first");
  CheatMenu::SetInfo("DynamicLinksReceiver inited");
  auto* object = eng::GameObject::Create("CheatMenu");
  // The object stays inactive until _infoText is assigned, because enabling the menu is what
  // writes the kept text into it.
  object->SetActive(false);
  auto* text = eng::GameObject::Create("Info")->AddComponent<eng::ui::Text>();
  auto* menu = object->AddComponent<CheatMenu>();
  menu->_infoText = text;
  object->SetActive(true);
  EXPECT_EQ(CheatMenu::Instance, menu);
  EXPECT_EQ(text->text(), "DynamicLinksReceiver inited");
  CheatMenu::SetInfo("link");
  EXPECT_EQ(text->text(), "link");
  // Disabling must clear Instance, or later calls would reach a menu that is no longer shown.
  object->SetActive(false);
  EXPECT_EQ(CheatMenu::Instance, nullptr);
}

TEST_F(DebugHooksTest, CheatMenuInfoShowsTagsAsPlainText) {
  auto* object = eng::GameObject::Create("CheatMenu");
  object->SetActive(false);
  auto* text = eng::GameObject::Create("Info")->AddComponent<eng::ui::Text>();
  object->AddComponent<CheatMenu>()->_infoText = text;
  const std::string link = "https://l.test/?a=<color=red>b</color>&c=<sprite=4>";
  CheatMenu::SetInfo(link);  // cached, shown on enable
  object->SetActive(true);
  // An interpreted tag would be missing from the plain text, so equality with the link shows that
  // the tags stayed literal.
  EXPECT_EQ(text->plainText(), link);
  // This call goes straight to the enabled menu, the other path from the cached one above, and
  // starts with a tag that is never closed.
  CheatMenu::SetInfo("<b>" + link);
  EXPECT_EQ(text->plainText(), "<b>" + link);
  ASSERT_EQ(text->runs().size(), 1u) << "no tag was interpreted";
}

// The hooks leave the game's shared random sequence as it was, with and without a panel.
TEST_F(DebugHooksTest, TheHooksLeaveTheSharedRandomSequenceAlone) {
  eng::LogCapture log;
  auto draw = [] {
    std::vector<int> values;
    for (int i = 0; i < 4; ++i) values.push_back(eng::Random::Range(0, 1000000));
    return values;
  };
  eng::Random::InitState(77);
  // The same seed gives the same four numbers. One draw inside a hook would shift the sequence:
  // the first value seen would be the second one expected.
  const std::vector<int> expected = draw();
  auto calls = [] {
    DebugC::Log("line");
    ActionDebug::DebugBuild("trace", "b1");
  };
  eng::Random::InitState(77);
  calls();
  EXPECT_EQ(draw(), expected) << "no panel";
  // Watching "b1" makes the trace really run, so the coloured path is tested and not just the
  // early exit.
  eng::GameObject::Create("ActionDebug")->AddComponent<ActionDebug>()->_buildIdToDebug = "b1";
  eng::Random::InitState(77);
  calls();
  EXPECT_EQ(draw(), expected) << "with a panel";
  // One line, from the second round; the round without a panel wrote none.
  EXPECT_EQ(log.Count("trace</color>"), 1u);
}

TEST_F(DebugHooksTest, TheAccountListReadsWithAndWithoutItsList) {
  MultyLoginContainer container;
  ASSERT_TRUE(eng::json::Read(R"({"active":true,"currentIndex":1,"loginContainers":[{"label":"a","login":"l","pass":"p"}]})",
                              container)
                  .clean);
  ASSERT_TRUE(container.loginContainers.has_value());
  EXPECT_EQ(container.loginContainers->at(0).login.Text(), "l");
  EXPECT_EQ(container.currentIndex, 1);
  MultyLoginContainer empty;
  ASSERT_TRUE(eng::json::Read(R"({"active":false,"currentIndex":0})", empty).clean);
  // A missing list stays an empty optional, which differs from a list with no entries.
  EXPECT_FALSE(empty.loginContainers.has_value());
}

}  // namespace
