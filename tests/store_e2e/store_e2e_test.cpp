// Store purchases and rewarded adverts of a started client against the local game server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/net/network_response_queue.h"
#include "core/services/local_store.h"
#include "core/services/push_manager.h"
#include "core/services/rewarded.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads_controller.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "game/web_socket_controller.h"
#include "session/start_up_sequence.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/seed_copy.h"
#include "world/build_point.h"
#include "world/city_layout.h"

namespace {

namespace fs = std::filesystem;

// Buys and watches adverts with a fully started client. One server serves the suite, run on a
// private copy of the seed with shortened times, and every test starts its client anew with the
// local store and the adverts switched on. Purchases and adverts finish over many frames, so the
// tests start one and then wait for its effect on the client's balance, the pending purchases or
// the building.
class StoreE2E : public test::GameServerTest {
 protected:
  static void SetUpTestSuite() {
    // The rules are changed in a copy, so other suites keep the original seed. The changes and the
    // key file must be written before the server starts.
    _seed = test::CopySeed("store");
    eng::json::Document rules = test::ReadSeedJson(_seed / "rules.json");
    rules["saveMilliseconds"] = 100;
    rules["tickMilliseconds"] = 200;
    rules["adViewSeconds"] = 1;
    test::WriteSeedJson(_seed / "rules.json", rules);
    // Server and local store are both pointed at this one file, so the server can check the
    // receipts the store hands out.
    std::ofstream(_seed / "receipt-key") << "e2e-receipt-key\n";
    StartServer(ServerArgs());
  }
  static void TearDownTestSuite() {
    // The server stops before its files are removed. The error code keeps a file that cannot be
    // deleted from throwing.
    GameServerTest::TearDownTestSuite();
    std::error_code ignored;
    fs::remove_all(_seed, ignored);
  }
  // Also used for the restart, so the new server process reads the state file the killed one left
  // behind.
  static std::vector<std::string> ServerArgs() {
    return {"--seed", _seed.string(), "--state", (_seed / "state.json").string(), "--receipt-key-file",
            (_seed / "receipt-key").string()};
  }

  void SetUp() override {
    GameServerTest::SetUp();
    test::PrepareDevice("store-device-");
    // The store's settings are made before the scene that starts the store is loaded.
    eng::Settings::Set("store.receipt_key_file", (_seed / "receipt-key").string());
    eng::Settings::Set("store.answer", "pay");
    test::StartUpScene().Services({.push = true, .rewarded = true}).Load();
    ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, std::chrono::seconds(30)));
    WebSocketController* socket = WebSocketController::Instance;
    // The realtime channel connects on its own and may be later than the end of the start-up, so
    // it is waited for separately.
    ASSERT_TRUE(socket && RunUntil([socket] { return socket->IsConnected(); }));
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);  // the subscriptions are in place
  }
  void TearDown() override {
    BuildPoint::ClearRegistries();
    GameServerTest::TearDown();
    test::ForgetDevice();
    // Settings outlive a test. The advert length is set by one test only but is cleared after
    // each.
    for (const char* key : {"store.receipt_key_file", "store.answer", "ads.seconds"}) eng::Settings::Unset(key);
  }

  // This is the client's own copy of the balance, so waiting on it proves that the credit reached
  // the client and not just the server.
  static int64_t Balance() { return LoginController::LoginResponse.data.balance; }
  // Returns before the purchase is settled and passes no callbacks; the outcome is seen in the
  // balance and in the pending purchases.
  static void Buy(const std::string& productId) { NetworkController::PurchUnit->BuyProductID(productId, nullptr, nullptr); }
  size_t PurchaseRequests() {
    auto paths = Server().RequestPaths();
    return static_cast<size_t>(std::count(paths.begin(), paths.end(), "/purchase/create"));
  }

  // Static because the suite's set-up and tear-down run without a fixture object.
  static inline fs::path _seed;
  std::string _address;
  eng::TempDataDir _dataDir;
};

TEST_F(StoreE2E, ACurrencyPackRaisesTheBalanceOnce) {
  const int64_t before = Balance();
  Buy("1st_tarvs_pack");
  ASSERT_TRUE(RunUntil([&] { return Balance() == before + 1000; })) << Balance();
  ASSERT_TRUE(RunUntil([] { return LocalStore::PendingPurchases().empty(); }));
  // The condition is never true, so this just runs the client for a second and gives a second
  // credit the time to appear.
  RunUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(Balance(), before + 1000);
  EXPECT_EQ(PurchaseRequests(), 1u);
}

// The purchase must survive the loss of the server: it stays pending while nobody answers, is sent
// again after the restart and is credited exactly once.
TEST_F(StoreE2E, AServerKilledDuringTheReceiptCheckCreditsThePurchaseOnceAfterItsRestart) {
  const int64_t before = Balance();
  // Read while the server is still up, since the restart has to reuse its port.
  _address = Server().Address();
  RunUntil([] { return false; }, std::chrono::milliseconds(300));  // the new account is saved
  // The request arrives but gets no answer, so the kill is certain to fall between sending the
  // receipt and the reply.
  Server().Fault("/purchase/create", "hang");
  Buy("2nd_tarvs_pack");
  // Killing the server is right only once it has the request; before that the test would cover a
  // plain connection failure.
  ASSERT_TRUE(RunUntil([this] { return PurchaseRequests() == 1; }));
  KillServer();
  ASSERT_TRUE(RunUntil([] { return YesNoDialog::GetSomeInstance() != nullptr; })) << "the check found no server";
  for (auto* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>()) dialog->Hide();
  EXPECT_EQ(LocalStore::PendingPurchases().size(), 1u) << "still pending";
  EXPECT_EQ(Balance(), before);

  // Up again on the same address, so the realtime channel reconnects to it.
  std::vector<std::string> args = ServerArgs();
  // Takes what follows the last colon: an address ending in ":8123" gives "8123".
  args.insert(args.end(), {"--port", _address.substr(_address.rfind(':') + 1)});
  StartServer(args);
  ASSERT_EQ(Server().Address(), _address);
  // The retry comes within its period and the server credits the pack.
  ASSERT_TRUE(RunUntil([] { return LocalStore::PendingPurchases().empty(); }, std::chrono::seconds(40)));
  // The purchase may leave the pending list a little before the new balance arrives, hence a
  // second, shorter wait.
  ASSERT_TRUE(RunUntil([&] { return Balance() == before + 2500; }, std::chrono::seconds(5))) << Balance();
  // Sent again later, the same receipt would be refused: nothing is credited twice.
  RunUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(Balance(), before + 2500);
}

}  // namespace

TEST_F(StoreE2E, ARewardedAdvertForASpeedUpFinishesTheBuildingSooner) {
  // One second, the same length as the server's adViewSeconds, so the client's advert and the
  // server's view last equally long.
  eng::Settings::Set("ads.seconds", "1");
  eng::json::Document body{{"owner", LoginController::LoginResponse.data._id}, {"typeId", "bank"}, {"built", false},
                           {"position", {{"x", 1}, {"y", 4}}}};
  const std::string id = Server().Control("/_control/builds", body)["data"].value("_id", std::string());
  // False also for a building the client has not heard of, so the first wait covers its arrival as
  // well.
  auto underConstruction = [&id] {
    const BuildsController::Build* build = BuildsController::AllBuilds.Find(id);
    return build && build->IsUnderConstruction();
  };
  ASSERT_TRUE(RunUntil(underConstruction)) << "a bank takes a minute to build";
  eng::LogCapture log;
  bool registered = false;
  // The server registers the advert first, and the video is shown under the id from its reply,
  // which ties the view to this building.
  AdsController::ShowAdsForFastBuilding(
      id,
      [&registered](const AdsController::Response& reply) {
        registered = true;
        Rewarded::ShowRewardedVideo(reply.data._id);
      },
      nullptr);
  ASSERT_TRUE(RunUntil([&registered] { return registered; }));
  EXPECT_TRUE(log.Contains("Show rewarded video"));
  // The advert plays in game time and the server times its view by the clock: frames at the clock's pace,
  // so the view is not confirmed before the server's advert length has passed.
  auto paced = [](auto done, std::chrono::seconds limit) {
    // The limit is measured by the real clock and not in frames, as the server does with the view.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      eng::Engine::Frame(1.0 / 60);
      // The sleep is a touch longer than a frame of 1/60 second: 60 frames play one second of
      // advert and take at least 60 × 16667 = 1,000,020 microseconds, so the advert cannot end
      // ahead of the server's second.
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    return true;
  };
  // The 15 seconds are well under the building's minute, so construction running its normal course
  // cannot satisfy this wait.
  ASSERT_TRUE(paced([&] { return !underConstruction(); }, std::chrono::seconds(15))) << "finished long before its minute";
  EXPECT_TRUE(RunUntil([&] { return log.Contains("Adverts: finished rewardedVideo"); }));
}
