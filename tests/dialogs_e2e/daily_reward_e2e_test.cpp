// The daily login-reward chain of the started client against the local game server: a player back on a new
// day of his series gets the chain from the HUD's show and claims it once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "screens/feature_window_links.h"
#include "screens/pop_up_daily_reward_dialog.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/seed_copy.h"
#include "tests/support/seeded_server_fixture.h"
#include "world/build_point.h"
#include "world/feature_windows.h"
#include "world/team_color_controller.h"

namespace {

namespace fs = std::filesystem;
using eng::json::Document;
using eng::ui::UiDriver;

// Seeds a player through the server's control route, starts the client as his device and reads the
// result from both sides: the dialog and balance in the client, the request log on the server. The
// fixture has to prepare the device before it makes the player, because the login is built from
// the device id. The test then compares balances taken before and after the claim, so the size of
// the reward is never written down here.
fs::path DailyRewardSeed() { return test::CopySeed("dialogs"); }

class DailyRewardE2E : public test::SeededGameServerTest<DailyRewardSeed> {
 protected:
  void SetUp() override {
    SeededGameServerTest::SetUp();
    FeatureWindowLinks::Install();  // as the app does
    test::PrepareDevice("daily-device-");
    const std::string device = eng::Settings::Get("device.id", "");
    // He signed in yesterday, the eighth day in a row.
    Document reply = Server().Control("/_control/players", {{"login", device + "1990"}, {"password", device + "1990_MockSigilKey"},
                                                            {"name", "Corp"}, {"level", 3}, {"balance", 1000},
                                                            {"street", {{"x", 3}}}, {"loginStreak", 8}});
    ASSERT_EQ(reply.value("status", ""), "ok") << reply.dump();
  }
  void TearDown() override {
    // The static registries outlive a test, so they are emptied here, before the base fixture's
    // own teardown.
    BuildPoint::ClearRegistries();
    FeatureWindows::Install(nullptr);
    SeededGameServerTest::TearDown();
    test::ForgetDevice();
  }
  // Condenses a chain row into one lower-case letter per spawned cell, taken from the object's
  // name, so order and count are checked by a single string: four cells read "gddd".
  static std::string Cells(const PopUpDailyRewardDialog::ChainUnit& unit) {
    std::string cells;
    for (const auto& cell : unit._spawnedObjects) cells += static_cast<char>(std::tolower(cell->name().front()));
    return cells;
  }

  // As a member it exists before SetUp runs and goes away only after TearDown.
  eng::TempDataDir _dataDir;
};

TEST_F(DailyRewardE2E, ThePlayerBackOnTheNinthDayClaimsTheChainFromTheHudsShowAndIsPaidOnce) {
  test::StartUpScene().OwnerLabels().Load();
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && PopUpDailyRewardDialog::Instance; }, std::chrono::seconds(30)));
  // The condition is never true, so this simply keeps the client running for the whole 600 ms.
  RunUntil([] { return false; }, std::chrono::milliseconds(600));  // past the fade-in
  PopUpDailyRewardDialog* dialog = PopUpDailyRewardDialog::Instance.get();
  ASSERT_EQ(dialog->_chainUnits.size(), 2u);
  EXPECT_EQ(Cells(dialog->_chainUnits[0]), "gddd");
  EXPECT_EQ(Cells(dialog->_chainUnits[1]), "grddddd");
  int64_t amount = 0;
  // The expected payment comes from the rewards of the sign-in reply; entries under other names
  // are left out of the sum.
  for (const auto& reward : LoginController::LoginResponse.data.rewards)
    if (reward.name == "loginReward") amount += reward.amount;
  ASSERT_GT(amount, 0);
  const int64_t before = LoginController::GetMoney();

  ASSERT_TRUE(UiDriver::Click(dialog->_getRewardButton->gameObject()));
  // The result is ignored on purpose: whether or not the tap lands, the checks below must hold.
  UiDriver::Click(dialog->_getRewardButton->gameObject());  // a second tap while it fades
  ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpDailyRewardDialog>().empty(); }));
  ASSERT_TRUE(RunUntil([&] { return LoginController::GetMoney() == before + amount; }))
      << "before " << before << ", reward " << amount << ", now " << LoginController::GetMoney();
  // Leaves time for a late second payment to show up before the counts are taken.
  RunUntil([] { return false; }, std::chrono::seconds(1));
  const std::vector<std::string> paths = Server().RequestPaths();
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/user/claimreward"), 1);
  EXPECT_EQ(LoginController::GetMoney(), before + amount);
  EXPECT_TRUE(MainMainHUD::Instance);
  EXPECT_FALSE(PopUpDailyRewardDialog::Instance) << "the HUD offers no chain again";
}

}  // namespace
