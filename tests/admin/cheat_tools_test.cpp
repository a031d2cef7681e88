// The cheat menu, the level cheat, the player restarter and the frame-rate lock.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "admin/cheat_menu.h"
#include "admin/fps_locker.h"
#include "admin/level_cheat_controller.h"
#include "admin/multi_login.h"
#include "admin/player_restarter.h"
#include "admin/table_export.h"
#include "core/account/login_controller.h"
#include "core/net/network_response_queue.h"
#include "engine/core/frame_rate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/streets_controller.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scripted_transport.h"

namespace {

// Works without the UI fixture: the tests build the few objects they need. The login response is
// static and is emptied after each test.
class CheatToolsTest : public eng::testing::EngineTest {
 protected:
  void TearDown() override {
    LoginController::LoginResponse = {};
    EngineTest::TearDown();
  }
  // As a member it exists before SetUp runs and is destroyed only after TearDown has finished.
  eng::TempDataDir _dataDir;
};

// SetInfo may be called before there is a menu. The text is then held in static state, a later one
// replaces it, and the menu shows it once it becomes active. Texts can come from links and so may
// contain tags, closed in the second case and left open in the third.
TEST_F(CheatToolsTest, InfoGivenBeforeAMenuKeepsOnlyTheLastTextShownWithoutTags) {
  struct Case {
    std::vector<std::string> texts;
    std::string shown;
  };
  const Case cases[] = {{{"first", "DynamicLinksReceiver inited"}, "DynamicLinksReceiver inited"},
                        {{"one", "tarvosa://x?<color=red>y</color>"}, "tarvosa://x?<color=red>y</color>"},
                        {{"ShortDynamicLink warning 1: <b>slow"}, "ShortDynamicLink warning 1: <b>slow"}};
  for (const Case& c : cases) {
    for (const std::string& text : c.texts) CheatMenu::SetInfo(text);
    auto* object = eng::GameObject::Create("CheatMenu");
    // The object is kept inactive while the text and the button are attached, so that the menu
    // finds both when activation starts it.
    object->SetActive(false);
    auto* text = eng::GameObject::Create("Info")->AddComponent<eng::ui::Text>();
    auto* button = eng::GameObject::Create("Cheat");
    auto* menu = object->AddComponent<CheatMenu>();
    menu->_infoText = text;
    menu->_cheatButtons.emplace_back(button);
    object->SetActive(true);
    EXPECT_EQ(text->plainText(), c.shown);
    // An interpreted tag would split the text into several runs or vanish from it; a single run
    // means that it stands as typed.
    EXPECT_EQ(text->runs().size(), 1u) << "no tag was interpreted";
    EXPECT_FALSE(button->activeSelf()) << "the cheat buttons start hidden";
    menu->ShowHide();
    EXPECT_TRUE(button->activeSelf());
    eng::Destroy(object);
  }
}

// The menu asks for the current level plus one, so 7 becomes 8 in the request. The stored level
// stays 7 even after an ok reply.
TEST_F(CheatToolsTest, AddLevelAsksTheServerForTheNextLevel) {
  eng::GameObject::Create("Network")->AddComponent<NetworkResponseQueue>();
  test::ScriptedTransport server;
  server.Answer("/user/levelup", test::ScriptedTransport::Ok());
  LoginController::LoginResponse.data.level = 7;
  LoginController::LoginResponse.data._id = "u1";
  LoginController::LoginResponse.data.token = "t1";
  auto* menu = eng::GameObject::Create("CheatMenu")->AddComponent<CheatMenu>();
  menu->AddLevel();
  Frames(5);
  ASSERT_EQ(server.RequestsTo("/user/levelup").size(), 1u);
  const auto body = eng::json::Document::parse(server.RequestsTo("/user/levelup")[0].body);
  EXPECT_EQ(body["level"], 8);
  EXPECT_EQ(body["userId"], "u1");
  EXPECT_EQ(LoginController::LoginResponse.data.level, 7) << "the level comes from the server's push";
}

// An error status in the reply reaches the caller through the failure callback, exactly once and
// without the success callback. The lambdas refer to the two local counters, which live until the
// frames have run.
TEST_F(CheatToolsTest, TheLevelCheatReportsARefusal) {
  eng::GameObject::Create("Network")->AddComponent<NetworkResponseQueue>();
  test::ScriptedTransport server;
  server.Answer("/user/levelup", test::ScriptedTransport::Error("Developers only"));
  int succeeded = 0, failed = 0;
  LevelCheatController::SetLevel(3, [&] { ++succeeded; }, [&] { ++failed; });
  Frames(5);
  EXPECT_EQ(succeeded, 0);
  EXPECT_EQ(failed, 1);
}

// The preferences are cleared as a whole and the account list is put back, so a key that is to
// survive a change of player has to be kept on purpose. PlayerAdd is not carried over but written
// anew.
TEST_F(CheatToolsTest, ChangePlayerKeepsOnlyTheAccountListAndANewPlayerAdd) {
  MultyLoginContainer accounts;
  accounts.loginContainers = std::vector<MultyLoginContainer::LoginContainer>{{"Dev", "dev1", "pw"}};
  MultiLogin::SetMultyLoginContainer(accounts);
  eng::PlayerPrefs::SetInt("PPAccess", 1);
  eng::PlayerPrefs::SetFloat("VolumeMusic", 0.5f);
  eng::PlayerPrefs::SetString("Quest", "[]");
  eng::PlayerPrefs::SetString("PlayerAdd", "_17");
  eng::GameObject::Create("Restarter")->AddComponent<PlayerRestarter>()->ChangePlayer();
  for (const char* key : {"PPAccess", "VolumeMusic", "Quest"}) EXPECT_FALSE(eng::PlayerPrefs::HasKey(key)) << key;
  const MultyLoginContainer kept = MultiLogin::GetMultyLoginContainer();
  // The list is optional, so it is asserted before its first entry is read.
  ASSERT_TRUE(kept.loginContainers);
  EXPECT_EQ(kept.loginContainers->at(0).pass.Text(), "pw");
  const std::string add = eng::PlayerPrefs::GetString("PlayerAdd");
  // An underscore and one to four digits, nothing before or after.
  EXPECT_TRUE(std::regex_match(add, std::regex(R"(^_\d{1,4}$)"))) << add;
  // Shutting down drops the values in memory, so the next read has to come from the file.
  eng::PlayerPrefs::Shutdown();
  EXPECT_EQ(eng::PlayerPrefs::GetString("PlayerAdd"), add) << "written to disk";
}

// u2 owns three of the five streets and is reported as MultyStreet; u1 and u3 own one each and
// count as normal users. u2 leads because it is seen first, not because it owns the most. The
// totals of streets and of different owners follow at the end.
TEST_F(CheatToolsTest, TheStreetOwnershipReportCountsStreetsPerOwnerInTheOrderFirstSeen) {
  StreetsController::Response streets;
  for (const char* owner : {"u2", "u1", "u2", "u3", "u2"}) {
    StreetsController::Street street;
    street.owner = owner;
    streets.data.streets.push_back(street);
  }
  eng::LogCapture log;
  StreetsController::DebugMultyAccount(streets);
  std::vector<std::string> lines;
  for (const auto& line : log.Lines()) lines.push_back(line.text);
  const std::vector<std::string> expected{"MultyStreet u2 Count 3", "Normal user u1 Count 1", "Normal user u3 Count 1",
                                          "Streets count:5", "unic users:3"};
  EXPECT_EQ(lines, expected);
}

// A missing file does not stop the test read: its five lookups each log NO_VALUE.
TEST_F(CheatToolsTest, TheTableTestReadsNoValueWithoutItsFile) {
  eng::LogCapture log;
  eng::GameObject::Create("TableExport")->AddComponent<TableExport>()->ReadFile();
  EXPECT_EQ(log.Count("NO_VALUE"), 5u);
}

// The stored number is the mode: 0 gives sync 0 and target 300, 1 gives 1 and 60, 2 gives 2 and
// 30. NextModeDebug moves on by one and wraps, so 2 goes to 0, and the new mode is stored at once.
TEST_F(CheatToolsTest, FrameRateModesSetTheSyncIntervalAndTarget) {
  struct Case {
    int stored;
    bool next;
    int sync, target, storedAfter;
  };
  const Case cases[] = {{2, false, 2, 30, 2}, {2, true, 0, 300, 0}, {0, true, 1, 60, 1}, {1, false, 1, 60, 1}};
  for (const Case& c : cases) {
    // Written before the component is added, because the locker takes its mode from the
    // preferences when it starts.
    eng::PlayerPrefs::SetInt(FpsLocker::kPrefsKey, c.stored);
    auto* locker = eng::GameObject::Create("FpsLocker")->AddComponent<FpsLocker>();
    EXPECT_EQ(locker->_defaultFps, c.stored);
    if (c.next) locker->NextModeDebug();
    EXPECT_EQ(eng::FrameRate::VSyncCount(), c.sync) << c.stored << (c.next ? " next" : "");
    EXPECT_EQ(eng::FrameRate::TargetFrameRate(), c.target) << c.stored << (c.next ? " next" : "");
    EXPECT_EQ(eng::PlayerPrefs::GetInt(FpsLocker::kPrefsKey), c.storedAfter);
  }
  // The cases above leave a target of 60. It is unset first, so that a target written by the next
  // call would be seen.
  eng::FrameRate::SetTargetFrameRate(eng::FrameRate::kUnset);
  FpsLocker::ChangeTargetFps(5);
  EXPECT_EQ(eng::FrameRate::VSyncCount(), 5);
  EXPECT_EQ(eng::FrameRate::TargetFrameRate(), eng::FrameRate::kUnset) << "another value sets only the sync interval";
  // The sync interval belongs to the whole process, so the 5 is taken back before other tests run.
  eng::FrameRate::SetVSyncCount(eng::FrameRate::kUnset);
}

}  // namespace
