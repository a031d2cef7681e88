// The settings editor, its store product button and the wipe tool of the admin program against the local
// game server: a setting the designer sets keeps the level table's rewards and reaches the player's client
// at its next start, the store product he creates is what the client's store sells, and a wipe goes out only
// once he confirms it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/templates/reference_layout.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/account/settings_controller.h"
#include "core/services/local_store.h"
#include "engine/core/engine.h"
#include "engine/render/screen_fit.h"
#include "engine/ui/ui_driver.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "screens/main_shop_hud.h"
#include "tests/admin_e2e/admin_program.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "world/build_point.h"

namespace {
namespace fs = std::filesystem;
using eng::ui::UiDriver;
using Document = eng::json::Document;

// One local server serves the suite. The admin program runs against it as a separate process,
// while the player's client runs inside the test process, so what the designer changes can reach
// the client through the server alone.
class AdminEditorsE2E : public test::AdminProgramTest {
 protected:
  static void SetUpTestSuite() {
    // The random suffix keeps runs that share a temp folder from overwriting each other's key
    // file.
    _receiptKey = fs::path(::testing::TempDir()) / ("admin-e2e-receipt-key-" + std::to_string(std::random_device()()));
    // The unnamed stream closes at the end of this statement, so the key is fully written before
    // the server starts with the file. StartClient gives the same file to the client's store, and
    // both sides have to use one key.
    std::ofstream(_receiptKey) << "e2e-receipt-key\n";
    StartAdminServer({"--receipt-key-file", _receiptKey.string()});
  }
  static void TearDownTestSuite() {
    AdminProgramTest::TearDownTestSuite();
    std::error_code ignored;
    // Removed after the suite's own teardown; the error code overload keeps a missing file from
    // throwing.
    fs::remove(_receiptKey, ignored);
  }
  // The registries, the reference size and the settings live in this process and would carry over
  // into the next test, so they are reset even after a test that never started the client.
  void TearDown() override {
    BuildPoint::ClearRegistries();
    eng::render::ScreenFit::SetReferenceSize({});
    AdminProgramTest::TearDown();
    test::ForgetDevice();
    for (const char* key : {"store.receipt_key_file", "store.answer"}) eng::Settings::Unset(key);
  }

  // The player's client, started up to its main HUD with its realtime channel listening.
  void StartClient() {
    test::PrepareDevice("admin-editors-device-");
    // The store settings and the reference size are in place before the scene loads, so the
    // client's start already runs with them.
    eng::Settings::Set("store.receipt_key_file", _receiptKey.string());
    eng::Settings::Set("store.answer", "pay");
    eng::render::ScreenFit::SetReferenceSize(kReferenceLayout);
    test::StartUpScene().Load();
    ASSERT_TRUE(WaitForHud());
  }
  static bool WaitForHud() {
    // The two Instance checks come first, so IsConnected is not called through a null pointer
    // while the scene is still loading.
    const bool shown = RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                            WebSocketController::Instance->IsConnected(); },
                                std::chrono::seconds(30));
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);  // the subscriptions are in place
    return shown;
  }
  // The null name brings back the whole set, with LevelSettings beside the single values, which
  // the tests compare before and after a change.
  static Document Settings() { return eng::json::Document::parse(Post("/settings/list", R"({"name":null})"))["data"]; }
  static size_t Sent(const std::string& path) {
    // Kept in a variable so that begin and end belong to the same list.
    const auto paths = Server().RequestPaths();
    return static_cast<size_t>(std::count(paths.begin(), paths.end(), path));
  }
  // A player with a street of his own; his id.
  static std::string MakePlayer(const std::string& login, int streetX) {
    // The password is "pw-" plus the login; SignsIn builds it by the same rule, so the two must
    // change together.
    const Document reply = Server().Control("/_control/players", {{"login", login}, {"password", "pw-" + login},
                                                                   {"street", {{"x", streetX}}}});
    return reply["data"]["profile"]["_id"].get<std::string>();
  }
  static bool SignsIn(const std::string& login) {
    const Document reply = eng::json::Document::parse(
        Post("/user/signin", Document{{"login", login}, {"password", "pw-" + login}}.dump()));
    // A reply without a status counts as a refused sign-in.
    return reply.value("status", "") == "ok";
  }

  static inline fs::path _receiptKey;
  eng::TempDataDir _dataDir;
};

TEST_F(AdminEditorsE2E, ASingleSettingKeepsTheLevelRewardsAndThePlayersClientReadsItAfterARestart) {
  StartClient();
  EXPECT_EQ(SettingsController::SettingsResponse.data.perkSellFeePercent, 10);
  // Read before the admin program runs, as the reference for everything the designer must leave
  // alone.
  const Document before = Settings();

  test::DesignerScript script;
  // The gaps add up to frame numbers: Settings is tapped at 5, the wait leads to 65, the field is
  // tapped at 68, erased at 70, typed into at 72 and set at 75. The waits leave time for the
  // server's replies.
  script.Click("Settings", 5).Wait(60).Replace("perkSellFeePercent/Field", "25").Click("Set perkSellFeePercent");
  // This part ends at frame 205, which is also the program's run length, so the last 60 frames let
  // the reply to "Set levels" arrive before it exits.
  script.Wait(60).Replace("level2/New dwellers/Field", "12").Click("Set levels").Wait(60);
  const std::string log = RunAdminProgram(script.Frames(), script.Text());
  EXPECT_NE(log.find("Settings: {\"status\":\"ok\""), std::string::npos) << log;
  EXPECT_EQ(log.find("Set settings error"), std::string::npos) << log;

  const Document after = Settings();
  EXPECT_EQ(after["perkSellFeePercent"], 25);
  EXPECT_EQ(after["LevelSettings"]["level2"]["newDwellersCount"], 12);
  // Level2 was edited, so the rewards are compared on their own for each level; level3, which
  // nobody touched, is compared whole further down.
  for (const auto& [level, entry] : before["LevelSettings"].items()) {
    SCOPED_TRACE(level);
    EXPECT_EQ(after["LevelSettings"][level]["loginRewards"], entry["loginRewards"]);
    EXPECT_EQ(after["LevelSettings"][level]["adsRewards"], entry["adsRewards"]);
  }
  EXPECT_EQ(after["LevelSettings"]["level3"], before["LevelSettings"]["level3"]);

  // The client restarts and loads the settings again.
  SettingsController::SettingsResponse = {};
  // The stored response has just been emptied, so the 25 expected below has to come from a new
  // load.
  eng::Engine::ReloadScene();
  // The old HUD has to be gone first; otherwise WaitForHud could succeed at once on the scene
  // being left.
  ASSERT_TRUE(RunUntil([] { return !MainMainHUD::Instance; }));
  ASSERT_TRUE(WaitForHud());
  EXPECT_EQ(SettingsController::SettingsResponse.data.perkSellFeePercent, 25);
  const auto& levels = SettingsController::SettingsResponse.data.LevelSettings;
  // Checked first because at() throws on a missing key.
  ASSERT_TRUE(levels.count("level2"));
  EXPECT_EQ(levels.at("level2").newDwellersCount, 12);
  EXPECT_EQ(levels.at("level2").loginRewards.size(), before["LevelSettings"]["level2"]["loginRewards"].size());
}

TEST_F(AdminEditorsE2E, TheStoreProductTheDesignerCreatesIsWhatThePlayersStoreSells) {
  test::DesignerScript script;
  script.Click("Settings", 5).Wait(60).Click("Add product").Wait(60);
  const std::string log = RunAdminProgram(script.Frames(), script.Text());
  EXPECT_NE(log.find("\"productId\":\"1st_tarvs_pack\""), std::string::npos) << log;

  // The client starts after the product exists, and finds it by the id seen in the log: the
  // button's name is "Pack_" plus that id.
  StartClient();
  const int64_t before = LoginController::LoginResponse.data.balance;
  eng::render::ScreenFit::Apply(540, 960);
  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->gameObject(), "Money"));
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(MainShopHUD::Instance); }));
  // The condition never holds, so this simply runs frames for half a second; its result is ignored
  // on purpose.
  RunUntil([] { return false; }, std::chrono::milliseconds(500));  // past the fade-in
  ASSERT_TRUE(UiDriver::Click(MainShopHUD::Instance->gameObject(), "Pack_1st_tarvs_pack"));
  ASSERT_TRUE(RunUntil([&] { return LoginController::LoginResponse.data.balance == before + 250000; }))
      << LoginController::LoginResponse.data.balance;
  // The new balance alone does not show that the purchase is closed, so the pending list has to
  // empty as well.
  ASSERT_TRUE(RunUntil([] { return LocalStore::PendingPurchases().empty(); }));
  EXPECT_EQ(Sent("/purchase/create"), 1u);
}

TEST_F(AdminEditorsE2E, APlayerIsWipedOnlyOnceTheDesignerConfirmsAndTheDatabaseNotWithoutItsWord) {
  const std::string gone = MakePlayer("wipe-gone", 1);
  // A second player who must survive, to show that the wipe reaches just the chosen one.
  MakePlayer("wipe-stays", 3);
  // A row is named by owner and street name; this path expects the street to carry its owner's id
  // as its name, hence the id twice.
  const std::string row = "Street ownersList/Rows/" + gone + "_" + gone + "/Wipe";

  test::DesignerScript script;
  script.Click("Wipe tool", 5).Wait(60).Click(row).Click("Cancel", 5);
  // The lower-case word is refused and the question stays open, so the Cancel after it still has
  // something to close.
  script.Click("Wipe all", 5).Click("Confirm/Question/Confirmation word/Field", 5).Type("wipe").Click("Confirm wipe").Click("Cancel", 5);
  script.Click(row, 5).Click("Confirm wipe", 5).Wait(60);
  const std::string log = RunAdminProgram(script.Frames(), script.Text());
  EXPECT_NE(log.find("Wipe cancelled; nothing is sent"), std::string::npos) << log;
  EXPECT_NE(log.find("Type WIPE to wipe the whole database; nothing is sent"), std::string::npos) << log;
  EXPECT_NE(log.find(gone + " wiped"), std::string::npos) << log;
  // Shows that the script found its targets. A tap that missed its button could otherwise look
  // like a wipe that was correctly held back.
  EXPECT_EQ(log.find("admin.script: no shown"), std::string::npos) << log;

  // The row was tapped twice, cancelled once and confirmed once, so one request is right.
  EXPECT_EQ(Sent("/utils/clearUser"), 1u);
  EXPECT_EQ(Sent("/utils/clearDBAdminOnly"), 0u);
  EXPECT_FALSE(SignsIn("wipe-gone"));
  EXPECT_TRUE(SignsIn("wipe-stays"));
}

}  // namespace
