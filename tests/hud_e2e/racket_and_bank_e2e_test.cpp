// The racket club's and the bank's markers against the local game server, tapped as a player taps them: the
// racket window buys a victim list behind its radar, a heist spins the wheel and ends in its outcome dialog,
// and a heist the money does not pay for brings the racket window back; the bank opens an account and a
// deposit, which is collected once after the server's clock passes its finish, and a second deposit while
// one is open is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/services/push_manager.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene3d/animator.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/bank_deposits_controller.h"
#include "game/builds_controller.h"
#include "game/racket_controller.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "hud/racket_window_access.h"
#include "hud/screen_space_marker.h"
#include "screens/bank_deposit_amount_pop_up.h"
#include "screens/bank_deposit_unit.h"
#include "screens/bank_main_hud.h"
#include "screens/bank_new_deposit_hud.h"
#include "screens/pop_up_survival_offering_dialog.h"
#include "screens/feature_window_links.h"
#include "screens/fortune_wheel.h"
#include "screens/mafia_dialog.h"
#include "screens/mafia_main_hud.h"
#include "screens/mafia_victim_unit.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/scene_builder.h"
#include "tests/support/seed_copy.h"
#include "tests/support/seeded_server_fixture.h"
#include "world/build_point.h"
#include "world/feature_windows.h"

namespace {

namespace fs = std::filesystem;
using eng::ui::UiDriver;

// A two-second short deposit, heists that always work and a quick rules tick.
fs::path RacketAndBankSeed() {
  // The changes below go to the directory CopySeed returns, and that same path is handed back for
  // the fixture to start the server on.
  const fs::path dir = test::CopySeed("racket-bank");
  eng::json::Document types = test::ReadSeedJson(dir / "depositTypes.json");
  // Only the entry with this id changes, so the deposit types window still lists its other rows.
  // An id that matches nothing passes silently here and shows up later, when the first row does
  // not read "2s  Day".
  for (auto& type : types)
    if (type["_id"] == "deposit-short") type["term"] = 2;
  test::WriteSeedJson(dir / "depositTypes.json", types);
  eng::json::Document rules = test::ReadSeedJson(dir / "rules.json");
  // The tick is what marks a deposit finished, so its interval adds to the two-second term. Both
  // must fit well inside the 15 seconds the deposit test waits.
  rules["tickMilliseconds"] = 200;
  // The heist test expects the wheel's "Success" trigger and exact sums, which a chance below 1
  // would make random.
  rules["racketChance"] = 1;
  test::WriteSeedJson(dir / "rules.json", rules);
  return dir;
}

// The seed function is a template argument, so all tests of this fixture run on the same changed
// rules. A test calls StartWith first: the other helpers need the loaded scene and the signed-in
// player's id and region.
class RacketAndBankE2E : public test::SeededGameServerTest<RacketAndBankSeed> {
 protected:
  void SetUp() override {
    SeededGameServerTest::SetUp();
    FeatureWindowLinks::Install();  // as the app does
    // Keep this equal to the camera's pixelSize in StartWith, so that points projected by the
    // camera and the interface share one pixel space.
    eng::ui::Screen::SetSize(1080, 1920);
    // The random suffix keeps one test's device apart from another's. It has to be set before
    // StartWith asks for the device's login and password.
    eng::Settings::Set("device.id", "racket-bank-device-" + std::to_string(std::random_device()()));
    test::PrepareClient();
    PushManager::StartStandIn();
    eng::PlayerPrefs::SetInt("PPAccess", 1);
  }
  // The window links, the push token, the build points and the markers are static and outlive the
  // scene, so they are emptied here for the next test in the same process.
  void TearDown() override {
    FeatureWindows::Install(nullptr);
    RacketWindowAccess::Install(nullptr);
    PushManager::IsReady = false;
    PushManager::Token.reset();
    BuildsController::GameStarted();
    BuildPoint::ClearRegistries();
    ScreenSpaceMarker::ResetForTests();
    SeededGameServerTest::TearDown();
    eng::Settings::Unset("device.id");
    NetworkController::InitProcess = nullptr;
  }

  // The device's player exists with the level that opens the bank and the racket; then the client starts.
  void StartWith(int64_t balance) {
    // The player is created under the login the client itself will use, so the start-up below
    // signs in to him, with his level and balance, and does not begin with a new player. This must
    // come before the scene loads.
    auto made = Server().Control("/_control/players", {{"login", LoginController::DeviceLogin()},
                                                       {"password", LoginController::DevicePassword()},
                                                       {"level", 11}, {"balance", balance}, {"street", true}});
    ASSERT_EQ(made.value("status", ""), "ok") << made.dump();
    test::SceneBuilder()
        .Camera({.pixelSize = {{1080, 1920}}})
        .Network({.startUp = true, .realtime = true})
        .City()
        .Load();
    // The tests rely on changes the server pushes, such as a new building or a finished deposit,
    // so nothing goes on before the socket is connected.
    ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                      WebSocketController::Instance->IsConnected(); },
                         std::chrono::seconds(30)));
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);  // the subscriptions are in place
    // Below 500 tarvs the HUD's show brings the survival offer, which the player closes first.
    if (balance < 500) {
      ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopUpSurvivalOfferingDialog::Instance); }));
      Wait(0.5);
      ASSERT_TRUE(UiDriver::Click(PopUpSurvivalOfferingDialog::Instance->_hideButton->gameObject()));
      // Waits until no offer is left in the scene, so that the following tap meets the marker and
      // not this dialog.
      ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpSurvivalOfferingDialog>().empty(); }));
    }
  }
  // A finished landmark building of the player on his second plot, the camera looking down at it; then the
  // tap on its marker.
  void TapLandmarkMarker(const std::string& typeId, const std::string& markerKey) {
    // The building is made on the server, not through the store. The client learns of it later,
    // which is why the build point is polled for by the id in the reply.
    auto reply = Server().Control("/_control/builds", {{"owner", LoginController::GetUserId()}, {"typeId", typeId},
                                                       {"position", {{"x", 1}, {"y", 2}}}});
    ASSERT_EQ(reply.value("status", ""), "ok") << reply.dump();
    const std::string id = reply["data"].value("_id", std::string());
    ASSERT_TRUE(RunUntil([id] { return BuildPoint::GetBuildPointByBuildInstanceId(id) != nullptr; }));
    BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(id);
    eng::Transform* camera = eng::Camera::allCameras().front()->transform();
    // Equal height and distance, 110 each, give a view 45 degrees downwards, and LookAt puts the
    // building in the middle of the screen, where its marker can be tapped.
    camera->SetPosition(point->transform()->position() + eng::Vector3{0, 110, -110});
    camera->LookAt(point->transform()->position());
    ASSERT_TRUE(RunUntil([markerKey] { return ScreenSpaceMarker::GetKeyedMarker(markerKey) != nullptr; }));
    // A few frames let the marker take its place under the moved camera before it is clicked.
    Wait(0.2);
    ASSERT_TRUE(UiDriver::Click(ScreenSpaceMarker::GetKeyedMarker(markerKey)->_button->gameObject()));
  }
  // The condition is never true, so RunUntil keeps the client running for the whole time and its
  // false result is ignored. Wait(0.7) runs for 700 ms.
  static void Wait(double seconds) {
    RunUntil([] { return false; }, std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
  }
  // Gives the first window of the type, or null when there is none, so it also serves to check
  // that a window has gone.
  template <class T>
  static T* Open() {
    std::vector<T*> open = eng::GameObject::FindObjectsOfType<T>();
    return open.empty() ? nullptr : open.front();
  }
  // A timeout is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
  // value. The result may then be null, so callers assert it before use. The window is looked up
  // again after the pause, because it may have changed meanwhile.
  template <class T>
  static T* WaitFor() {
    EXPECT_TRUE(RunUntil([] { return Open<T>() != nullptr; }, std::chrono::seconds(15))) << T::kClassName;
    Wait(0.7);  // past the show animations
    return Open<T>();
  }
  // Call it after StartWith: the victim is put in the region of the signed-in player. His 10000 is
  // the base for the 9000 checked after a successful heist.
  std::string MakeVictim() {
    auto reply = Server().Control("/_control/players", {{"login", "victim"}, {"password", "pw-victim"},
                                                        {"regionId", LoginController::LoginResponse.data.regionId},
                                                        {"level", 3}, {"balance", 10000}, {"street", true}});
    EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
    return reply["data"]["profile"].value("_id", std::string());
  }
  // From the racket club's marker through the radar to the victim's row; its heist button pressed.
  void HeistFromTheClub() {
    // Needs a victim made beforehand, or the bought list stays empty. It stops at the press of the
    // heist button and leaves the outcome to the caller, since one test expects success and
    // another a lack of money.
    TapLandmarkMarker("racketclub", "MafiaMarker");
    MafiaMainHUD* racket = WaitFor<MafiaMainHUD>();
    ASSERT_NE(racket, nullptr);
    ASSERT_TRUE(racket->_gatherIntel->interactable());
    ASSERT_TRUE(UiDriver::Click(racket->_gatherIntel->gameObject()));
    // The rows appear only after the server has answered the purchase of the list.
    ASSERT_TRUE(RunUntil([racket] { return !racket->SpawnedUnits().empty(); }, std::chrono::seconds(15)));
    Wait(0.7);  // the victims panel unfolds
    ASSERT_EQ(racket->SpawnedUnits().size(), 1u);
    auto* row = racket->SpawnedUnits().front()->GetComponent<MafiaVictimUnit>();
    EXPECT_EQ(UiDriver::ReadText(row->_playerName->gameObject()), "victim");
    ASSERT_TRUE(UiDriver::Click(row->_heistButton->gameObject()));
  }

  eng::TempDataDir _dataDir;
};

TEST_F(RacketAndBankE2E, TheRacketClubsMarkerLeadsToAHeistAndItsOutcomeDialog) {
  StartWith(5000);
  MakeVictim();
  // Read before the list is bought, so that the expected sum below has to account for each
  // payment.
  const int64_t start = LoginController::GetMoney();
  HeistFromTheClub();
  // The wheel opens before its outcome is known, so the wait also asks for a first trigger. The
  // comparison with a one-element list then rules out a second one.
  ASSERT_TRUE(RunUntil([] { return Open<FortuneWheel>() && !Open<FortuneWheel>()->_animator->triggerLog().empty(); }));
  EXPECT_EQ(Open<FortuneWheel>()->_animator->triggerLog(), std::vector<std::string>{"Success"});
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(BankDialog::Instance); }, std::chrono::seconds(15)));
  Wait(0.7);
  // BankDialog::Instance is typed as the base dialog. The cast gives null if some other dialog is
  // showing, which the next line catches.
  MafiaDialog* dialog = dynamic_cast<MafiaDialog*>(BankDialog::Instance.get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(UiDriver::ReadText(dialog->_label->gameObject()), "A clean job");
  EXPECT_EQ(UiDriver::ReadText(dialog->_amountOfLossValue->gameObject()), "1 000[sprite=7]");
  EXPECT_EQ(Open<FortuneWheel>(), nullptr);
  // With a list at 100 and a heist at 200, this is 5000 - 100 - 200 + 1000 = 5700, less the part
  // GetMafiaPart takes of the 1000 loot.
  const int64_t expected = start - RacketController::GetListPrice() - RacketController::GetRacketPrice() + 1000 -
                           RacketController::GetMafiaPart(1000);
  EXPECT_TRUE(RunUntil([expected] { return LoginController::GetMoney() == expected; }))
      << LoginController::GetMoney() << " instead of " << expected;

  ASSERT_TRUE(UiDriver::Click(dialog->GetOkButton()->gameObject()));
  MafiaMainHUD* racket = WaitFor<MafiaMainHUD>();
  ASSERT_NE(racket, nullptr);
  ASSERT_EQ(racket->SpawnedUnits().size(), 1u) << "the cached list is shown again";
  auto* row = racket->SpawnedUnits().front()->GetComponent<MafiaVictimUnit>();
  EXPECT_EQ(UiDriver::ReadText(row->_playerName->gameObject()), "victim");
  // Signing in as the victim reads his balance from the server itself: 10000 - 1000 = 9000. A
  // reply without a balance gives 0 and fails.
  auto victimProfile = Server().Control("/user/signin", {{"login", "victim"}, {"password", "pw-victim"}});
  EXPECT_EQ(victimProfile["data"].value("balance", 0), 9000) << victimProfile.dump();
}

TEST_F(RacketAndBankE2E, AHeistTheMoneyDoesNotPayForBringsTheRacketWindowBack) {
  // After the list 150 is left, which is less than the heist's 200. The start is also under 500,
  // so StartWith closes the survival offer first.
  StartWith(250);  // the list costs 100, a heist 200
  MakeVictim();
  HeistFromTheClub();
  ASSERT_TRUE(RunUntil([] { return Open<FortuneWheel>() == nullptr && Open<MafiaMainHUD>() != nullptr; },
                       std::chrono::seconds(15)));
  Wait(0.7);
  EXPECT_FALSE(BankDialog::Instance) << "no outcome dialog";
  EXPECT_EQ(Open<MafiaMainHUD>()->SpawnedUnits().size(), 1u);
  // 250 - 100: the list stays paid and the refused heist takes nothing.
  EXPECT_EQ(LoginController::GetMoney(), 150);
}

TEST_F(RacketAndBankE2E, TheBanksMarkerOpensADepositThatIsCollectedOnceAfterItsFinish) {
  // Removed before the client starts, so that a stored value does not decide what the bank window
  // shows and the account can be created by a click.
  eng::PlayerPrefs::DeleteKey(BankMainHUD::_prefsKey);
  StartWith(5000);
  TapLandmarkMarker("bank", "BankMarker");
  BankMainHUD* bank = WaitFor<BankMainHUD>();
  ASSERT_NE(bank, nullptr);
  ASSERT_TRUE(UiDriver::Click(bank->_createAccount->gameObject()));
  ASSERT_TRUE(UiDriver::Click(bank->_createDeposit->gameObject()));
  BankNewDepositHUD* types = WaitFor<BankNewDepositHUD>();
  ASSERT_NE(types, nullptr);
  ASSERT_TRUE(RunUntil([types] { return types->SpawnedUnits().size() == 3; }));
  Wait(0.2);
  // The first row has to be the shortened type: its "2s" comes from the term of 2 set in the seed.
  auto* shortRow = types->SpawnedUnits().front()->GetComponent<BankDepositUnit>();
  EXPECT_EQ(UiDriver::ReadText(shortRow->_days->gameObject()), "2s  Day");
  ASSERT_TRUE(UiDriver::Click(shortRow->_applyButton->gameObject()));
  BankDepositAmountPopUp* amount = WaitFor<BankDepositAmountPopUp>();
  ASSERT_NE(amount, nullptr);
  // The amount the pop-up opens with is applied unchanged, so the later sums depend on it.
  EXPECT_EQ(UiDriver::ReadText(amount->_currentValue->gameObject()), "2 550[sprite=7]");
  ASSERT_TRUE(UiDriver::Click(amount->_apply->gameObject()));
  bank = WaitFor<BankMainHUD>();
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(LoginController::GetMoney(), 5000 - 2550);
  EXPECT_EQ(UiDriver::ReadText(bank->_depositedValue->gameObject()), "2 550[sprite=4]");
  EXPECT_EQ(UiDriver::ReadText(bank->_expectedReturnValue->gameObject()), "2 678[sprite=4]");

  // The flag is captured by reference and set by the failure callback, the last argument. The
  // success callback is left empty, so an accepted deposit would end in a timeout.
  bool refused = false;
  BankDepositsController::DepositCreate("deposit-short", 100, {}, [&refused] { refused = true; });
  EXPECT_TRUE(RunUntil([&refused] { return refused; })) << "a second open deposit";
  EXPECT_EQ(LoginController::GetMoney(), 5000 - 2550);

  // Also shows that the refused request added no second deposit.
  ASSERT_TRUE(LoginController::LoginResponse.data.deposits && LoginController::LoginResponse.data.deposits->size() == 1);
  // Copied now, because the second collection below needs the id after the deposit is gone from
  // the window.
  const std::string depositId = LoginController::LoginResponse.data.deposits->front()._id;
  // The server's tick marks the deposit finished once its clock passes the finish, and pushes the profile.
  ASSERT_TRUE(RunUntil([] { return LoginController::LoginResponse.data.deposits->front().finished; },
                       std::chrono::seconds(15)));
  ASSERT_TRUE(RunUntil([bank] { return bank->_closeDeposit->gameObject()->activeInHierarchy(); }));
  EXPECT_FALSE(bank->_progressGroup->activeSelf());
  ASSERT_TRUE(UiDriver::Click(bank->_closeDeposit->gameObject()));
  // 5000 - 2550 + 2678 = 5128, a gain of 128 on the deposit.
  ASSERT_TRUE(RunUntil([] { return LoginController::GetMoney() == 5000 - 2550 + 2678; }))
      << LoginController::GetMoney();
  ASSERT_TRUE(RunUntil([bank] { return !bank->_depositGroup->activeSelf(); }));
  EXPECT_TRUE(bank->_createDepositGroup->activeSelf());

  bool again = false;
  // Sent straight to the controller, since the window no longer offers the button. The balance
  // must stay at 5128.
  BankDepositsController::DepositApply(depositId, {}, [&again] { again = true; });
  EXPECT_TRUE(RunUntil([&again] { return again; })) << "a deposit is collected once";
  EXPECT_EQ(LoginController::GetMoney(), 5000 - 2550 + 2678);
}

}  // namespace
