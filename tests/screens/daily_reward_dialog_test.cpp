// The daily login-reward chain: the cells and texts for a series, the look with nothing waiting around a day
// after the last claim, the units' money, and one claim per reward however often the player presses.
#include <cctype>
#include <string>
#include <vector>

#include "core/account/reward_claims.h"
#include "core/account/settings_controller.h"
#include "core/util/player_prefs_extra.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "hud/main_main_hud.h"
#include "screens/pop_up_daily_reward_dialog.h"
#include "tests/screens/dialog_fixture.h"

namespace {

using eng::ui::UiDriver;
using Dialog = PopUpDailyRewardDialog;
using Reward = LoginController::Response::Data::Reward;

// Checks the daily reward chain, whose unit 0 shows weeks and unit 1 shows days. Waiting fills the
// profile with unclaimed rewards, the level 3 settings supply the money, and two stored
// preferences, the last claimed day and its time, decide the look when nothing waits. Pressing the
// button sends the claims through RewardClaims and closes the dialog. RewardClaims keeps static
// state, so it is reset around each test, or ids claimed in one test would count as claimed in the
// next.
class DailyRewardDialogTest : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    RewardClaims::ResetForTests();
    LoginController::LoginResponse.data.level = 3;
    LoginController::LoginResponse.data.rewards.clear();
    SettingsController::SettingsResponse.data.LevelSettings["level3"].loginRewards = {{1, 100}, {2, 120}, {7, 1500}};
  }
  void TearDown() override {
    SettingsController::SettingsResponse.data.LevelSettings.clear();
    RewardClaims::ResetForTests();
    DialogTest::TearDown();
  }
  // Replaces the whole list. The id of a reward is "r" and its day, so day 8 becomes "r8", which
  // the claim tests look for in requests.
  static void Waiting(std::vector<int> days) {
    auto& rewards = LoginController::LoginResponse.data.rewards;
    rewards.clear();
    for (int day : days) rewards.push_back(Reward{{day}, 100, "r" + std::to_string(day), "loginReward", 0});
    // A reward of another kind is always present, so the dialog has to pick by name: Waiting({})
    // leaves the list non-empty, yet the chain must act as if nothing waits.
    rewards.push_back(Reward{{0}, 50, "other", "topScores", 0});
  }
  // The unit's cells, one letter each: g(etted), r(eady), d(isabled).
  static std::string Cells(const Dialog::ChainUnit& unit) {
    std::string cells;
    // The state is read from the first letter of the cell object's name, so renaming the cell
    // templates changes the result.
    for (const auto& cell : unit._spawnedObjects) cells += static_cast<char>(std::tolower(cell->name().front()));
    return cells;
  }
};

// Day 9 is one full week and two days, hence 1/4 and 2/7. With days 8 and 9 waiting just the
// latest day cell is ready, and the one for day 8 already looks received. Day 7 makes the week
// cell ready and shows all seven day cells as received, while the day count is 7 % 7 = 0.
TEST_F(DailyRewardDialogTest, TheChainShowsTheSeriesInWeeksAndDays) {
  struct Case {
    const char* what;
    std::vector<int> waiting;
    int lastMaxDay;
    // The limit is inclusive: at 86400 seconds the series still shows as done, and one second
    // later the chain is empty and the label changes.
    int64_t secondsSinceClaim;
    const char* weeks;
    const char* days;
    const char* weekCount;
    const char* dayCount;
    bool claimShown;
    const char* label;  // shown with nothing waiting
  } cases[] = {
      {"days 8 and 9 waiting", {8, 9}, 0, 0, "gddd", "grddddd", "1/4", "2/7", true, nullptr},
      {"exactly 7 days", {7}, 0, 0, "rddd", "ggggggg", "1/4", "0/7", true, nullptr},
      {"a day after the claim", {}, 9, 86400, "gddd", "ggddddd", "1/4", "2/7", false, "Done! \n Come back tomorrow"},
      {"a day and a second after", {}, 9, 86401, "dddd", "ddddddd", "0/4", "0/7", false, "There is no rewards"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Waiting(c.waiting);
    PlayerPrefsExtra::SetObject<int>(Dialog::_lastMaxDayPrefs, c.lastMaxDay);
    // The claim time is counted back from the server's estimated time, the clock the dialog's day
    // is measured against, and not from the device clock.
    PlayerPrefsExtra::SetObject<int64_t>(Dialog::_lastSaveTimePrefs, LoginController::GetServerEstimatedTime() - c.secondsSinceClaim);
    Dialog* dialog = Open<Dialog>(Dialog::kWindowName);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Dialog::Instance.get(), dialog);
    ASSERT_EQ(dialog->_chainUnits.size(), 2u);
    EXPECT_EQ(Cells(dialog->_chainUnits[0]), c.weeks);
    EXPECT_EQ(Cells(dialog->_chainUnits[1]), c.days);
    EXPECT_EQ(dialog->_chainUnits[0]._countText->text(), c.weekCount);
    EXPECT_EQ(dialog->_chainUnits[1]._countText->text(), c.dayCount);
    EXPECT_EQ(dialog->_getRewardButton->gameObject()->activeSelf(), c.claimShown);
    EXPECT_EQ(dialog->_getRewardButton->interactable(), c.claimShown);
    // The close button is off while a reward waits, so the player has to claim; the test closes
    // the window by calling Hide() itself.
    EXPECT_EQ(dialog->_hideButton->interactable(), !c.claimShown);
    EXPECT_EQ(dialog->_completeLabel->gameObject()->activeSelf(), !c.claimShown);
    if (c.label) {
      EXPECT_EQ(dialog->_completeLabel->text(), c.label);
    }
    dialog->Hide();
    EXPECT_FALSE(IsOpen<Dialog>());
    EXPECT_EQ(Dialog::Instance.get(), nullptr);
  }
}

// The week unit looks up the reward of day 7 and the day unit that of day 1, whichever day is
// waiting: with day 2 waiting, the day unit shows 100 and not the 120 of day 2. A day without an
// entry gives -1.
TEST_F(DailyRewardDialogTest, EachUnitShowsTheRewardOfItsPowerOrMinusOne) {
  struct Case {
    std::vector<SettingsController::GetSettingsResponse::Data::Level::LoginReward> rewards;
    const char* weeks;
    const char* days;
  } cases[] = {
      {{{1, 100}, {2, 120}, {7, 1500}}, "1 500", "100"},
      {{{1, 100}, {1, 250}}, "-1", "250"},  // the last entry of a day counts
      {{}, "-1", "-1"},
  };
  for (const Case& c : cases) {
    SettingsController::SettingsResponse.data.LevelSettings["level3"].loginRewards = c.rewards;
    Waiting({2});
    Dialog* dialog = Open<Dialog>(Dialog::kWindowName);
    ASSERT_NE(dialog, nullptr);
    // rfind with position 0 matches at the start of the text alone, so this is a prefix check and
    // whatever follows the number is left open.
    EXPECT_EQ(dialog->_chainUnits[0]._moneyText->text().rfind(c.weeks, 0), 0u) << dialog->_chainUnits[0]._moneyText->text();
    EXPECT_EQ(dialog->_chainUnits[1]._moneyText->text().rfind(c.days, 0), 0u) << dialog->_chainUnits[1]._moneyText->text();
    dialog->Hide();
    EXPECT_FALSE(IsOpen<Dialog>());
  }
}

TEST_F(DailyRewardDialogTest, PressingTwiceAndReopeningWhileClaimsRunClaimsEachRewardOnce) {
  // Each reply still lists both rewards, as a reply to the earlier claim arriving last would.
  const std::string stale = test::Profile(
      R"("rewards":[{"data":{"days":8},"amount":100,"_id":"r8","name":"loginReward","timestamp":0},)"
      R"({"data":{"days":9},"amount":100,"_id":"r9","name":"loginReward","timestamp":0}])");
  _server.Answer("/user/claimreward", test::ScriptedTransport::Ok(stale, 1000, 30));
  Waiting({8, 9});
  Dialog* dialog = Open<Dialog>(Dialog::kWindowName);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(UiDriver::Click(dialog->_getRewardButton->gameObject()));
  // The result is not asserted, because the first press may already have made the button
  // unclickable; what counts is the number of requests below.
  UiDriver::Click(dialog->_getRewardButton->gameObject());
  EXPECT_TRUE(MainMainHUD::Instance) << "the claim goes back to the HUD";
  EXPECT_FALSE(IsOpen<Dialog>()) << "the HUD's show while the claims run offers no chain";
  // The highest claimed day is stored, and the reopened dialog needs it to show the series as
  // done.
  EXPECT_EQ(PlayerPrefsExtra::GetObject<int>(Dialog::_lastMaxDayPrefs), 9);

  dialog = Open<Dialog>(Dialog::kWindowName);  // while the claims run
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->_getRewardButton->gameObject()->activeSelf());
  EXPECT_EQ(dialog->_completeLabel->text(), "Done! \n Come back tomorrow");
  dialog->Hide();
  Frames(60);
  // Two presses and a reopening still give two requests, one for r8 and one for r9.
  EXPECT_EQ(_server.RequestsTo("/user/claimreward").size(), 2u);
  // The replies list r8 and r9 as open again, so an empty result shows that claimed ids are
  // remembered apart from the profile's list.
  EXPECT_TRUE(RewardClaims::Waiting("loginReward").empty()) << "a succeeded claim stays claimed";
  // Claiming an id a second time returns false and sends nothing, which the unchanged request
  // count confirms.
  EXPECT_FALSE(RewardClaims::Claim("r8", {}, {}));
  EXPECT_EQ(_server.RequestsTo("/user/claimreward").size(), 2u);
}

TEST_F(DailyRewardDialogTest, AFailedClaimLeavesTheRewardWaiting) {
  _server.Answer("/user/claimreward", test::ScriptedTransport::Error("no such reward", 2));
  Waiting({3});
  Dialog* dialog = Open<Dialog>(Dialog::kWindowName);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(UiDriver::Click(dialog->_getRewardButton->gameObject()));
  EXPECT_FALSE(IsOpen<Dialog>()) << "the dialog closes regardless";
  ASSERT_EQ(_server.RequestsTo("/user/claimreward").size(), 1u);
  EXPECT_EQ(_server.RequestsTo("/user/claimreward")[0].body, R"({"token":"secret-token","rewardId":"r3"})");
  // After the refusal r3 can be claimed again. The size of 1 also shows that the topScores reward
  // is filtered out by name.
  ASSERT_EQ(RewardClaims::Waiting("loginReward").size(), 1u);
  EXPECT_EQ(RewardClaims::Waiting("loginReward")[0]._id, "r3");
}

}  // namespace
