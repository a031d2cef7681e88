// Bank deposits and the racket of a started client against the local game server: the money of the stored
// profile follows the replies and the pushed profiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "game/bank_deposits_controller.h"
#include "game/builds_controller.h"
#include "game/racket_controller.h"
#include "game/web_socket_controller.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/seed_copy.h"
#include "tests/support/seeded_server_fixture.h"
#include "world/advanched_marker.h"

namespace {

namespace fs = std::filesystem;

// The seed data with a one-second short deposit, heists that always work and a quick rules tick.
fs::path BankSeed() {
  // The fixture takes this function as its template argument, so its server runs on the directory
  // returned here.
  const fs::path dir = test::CopySeed("bank");
  eng::json::Document types = test::ReadSeedJson(dir / "depositTypes.json");
  // Only the short deposit is changed, so that a test can wait for its end; the other types keep
  // their terms.
  for (auto& type : types)
    if (type["_id"] == "deposit-short") type["term"] = 1;
  test::WriteSeedJson(dir / "depositTypes.json", types);
  eng::json::Document rules = test::ReadSeedJson(dir / "rules.json");
  rules["tickMilliseconds"] = 200;
  rules["racketChance"] = 1;
  test::WriteSeedJson(dir / "rules.json", rules);
  return dir;
}

// Follows the player's money through bank deposits and a heist, from the calls on the client to
// the balance in its stored profile. SetUp creates the player on the server before the client
// starts, so the start-up signs in to a profile with a known level and balance. Tests then add a
// marker, run controller calls through Succeeds and compare exact sums; changes that come by push
// are polled, while those carried by a reply are checked at once.
class RacketAndDepositsE2E : public test::SeededGameServerTest<BankSeed> {
 protected:

  void SetUp() override {
    SeededGameServerTest::SetUp();
    // Comes first because the login and password used to create the player belong to the prepared
    // device.
    test::PrepareDevice("bank-device-");
    // The device's player exists already, at the level that opens the bank and the racket.
    auto made = Server().Control("/_control/players", {{"login", LoginController::DeviceLogin()},
                                                       {"password", LoginController::DevicePassword()},
                                                       {"level", kLevel}, {"balance", 5000}, {"street", true}});
    ASSERT_EQ(made.value("status", ""), "ok") << made.dump();
    // Loading starts the client, so the player has to be in place by now; otherwise the expected
    // level and balance would be missing.
    test::StartUpScene().Load();
    ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, std::chrono::seconds(30)));
    WebSocketController* socket = WebSocketController::Instance;
    ASSERT_TRUE(socket && RunUntil([socket] { return socket->IsConnected(); }));
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);  // the subscriptions are in place
  }
  void TearDown() override {
    BuildsController::GameStarted();
    SeededGameServerTest::TearDown();
    test::ForgetDevice();
  }

  // Runs a call to its end; true when it succeeded.
  static bool Succeeds(const std::function<void(Callback, Callback)>& call) {
    bool done = false, failed = false;
    // Exactly one of the two callbacks is expected; a call that uses neither ends in a timeout and
    // counts as not succeeded.
    call([&done] { done = true; }, [&failed] { failed = true; });
    EXPECT_TRUE(RunUntil([&] { return done || failed; }));
    return done;
  }

  // A feature marker standing on no build point.
  template <class T>
  static T* Marker(PermissionType permission) {
    // Starts out blocked with the given permission, so a later change of its type shows that the
    // marker worked out the feature's state itself.
    auto* marker = eng::GameObject::Create("FeatureMarker")->AddComponent<T>();
    marker->_defaultType = BuildingMarker::ActualType::Blocked;
    marker->_permissionType = permission;
    return marker;
  }

  static constexpr int kLevel = 11;
  eng::TempDataDir _dataDir;
};

TEST_F(RacketAndDepositsE2E, ADepositIsOpenedFinishedByTheServerAndCollectedWithInterest) {
  const int64_t start = LoginController::GetMoney();
  // Confirms that the client holds the prepared profile; the sums below run from 5000 to 4667 and
  // then to 5017.
  ASSERT_EQ(start, 5000);
  BankMarker* bank = Marker<BankMarker>(PermissionType::BankDeposit);
  ASSERT_TRUE(RunUntil([bank] { return bank->GetActualType() == BuildingMarker::ActualType::BankDeposit; }));
  EXPECT_EQ(BankMarker::Instance.get(), bank);
  int moneyEvents = 0;
  const auto moneyId = LoginController::OnMoneyChanged.Add([&moneyEvents] { ++moneyEvents; });

  // The controller's success callback takes a response while Succeeds passes one without
  // arguments, so a small lambda adapts it. It keeps its own copy of s because it may run after
  // this call has returned.
  ASSERT_TRUE(Succeeds([](Callback s, Callback f) {
    BankDepositsController::DepositCreate("deposit-short", 333, [s](const LoginController::Response&) { s(); }, f);
  }));
  // No wait here: the balance must already be 5000 - 333 = 4667 when the success callback has run.
  EXPECT_EQ(LoginController::GetMoney(), start - 333) << "the reply's profile is stored";
  EXPECT_GE(moneyEvents, 1);
  ASSERT_EQ(BankDepositsController::GetCurrentDeposits(false)->size(), 1u);
  // The id is copied because the list it comes from is empty after the collection, and the id is
  // needed once more for the refused second attempt.
  const std::string id = BankDepositsController::GetCurrentDeposits(true)->at(0)._id;

  ASSERT_TRUE(RunUntil([] { return BankDepositsController::HaveReadyDeposits(); })) << "pushed once finished";
  // The 333 paid in plus 17 of interest.
  EXPECT_EQ(BankDepositsController::GetFinnisedDepositSum(), 350);
  EXPECT_EQ(bank->GetActualType(), BuildingMarker::ActualType::BankDepositGet);
  ASSERT_TRUE(Succeeds([&id](Callback s, Callback f) {
    BankDepositsController::DepositApply(id, [s](const LoginController::Response&) { s(); }, f);
  }));
  // The listener refers to a local counter, so it is taken off once the counting is done.
  LoginController::OnMoneyChanged.Remove(moneyId);
  EXPECT_EQ(LoginController::GetMoney(), start - 333 + 350);
  EXPECT_TRUE(BankDepositsController::GetCurrentDeposits(true)->empty());
  EXPECT_EQ(bank->GetActualType(), BuildingMarker::ActualType::BankDeposit) << "the reply raised the deposit change";
  EXPECT_FALSE(Succeeds([&id](Callback s, Callback f) {
    BankDepositsController::DepositApply(id, [s](const LoginController::Response&) { s(); }, f);
  })) << "a deposit is collected once";
  // The balance is 5017 at this point and would cover 5001, so the amount is refused for the
  // type's limit and not for lack of money.
  EXPECT_FALSE(Succeeds([](Callback s, Callback f) {
    BankDepositsController::DepositCreate("deposit-short", 5001, [s](const LoginController::Response&) { s(); }, f);
  })) << "above the type's maximum";
  // Still 5017, so neither refused call moved any money.
  EXPECT_EQ(LoginController::GetMoney(), start - 333 + 350);
}

TEST_F(RacketAndDepositsE2E, AHeistOnAListedNeighbourPaysTheTheftLessTheMafiaShare) {
  // The victim shares the client's region and has a street and money, which makes him the one
  // entry expected in the list.
  auto reply = Server().Control("/_control/players", {{"login", "victim"}, {"password", "pw-victim"},
                                                      {"regionId", LoginController::LoginResponse.data.regionId},
                                                      {"level", 3}, {"balance", 10000}, {"street", true}});
  ASSERT_EQ(reply.value("status", ""), "ok") << reply.dump();
  const std::string victimId = reply["data"]["profile"].value("_id", std::string());
  // Read before the list is requested, because the list has a price of its own that is part of the
  // sum below.
  const int64_t start = LoginController::GetMoney();
  MafiaMarker* racket = Marker<MafiaMarker>(PermissionType::MafiaRacket);
  EXPECT_TRUE(RunUntil([racket] { return racket->GetActualType() == BuildingMarker::ActualType::Mafia; }));

  std::vector<RacketController::RacketVictim> victims;
  // The list is moved out before s is called, so it is filled by the time Succeeds returns.
  ASSERT_TRUE(Succeeds([&victims](Callback s, Callback f) {
    RacketController::GetRacketVictimList(
        [&victims, s](std::vector<RacketController::RacketVictim> list) {
          victims = std::move(list);
          s();
        },
        f);
  }));
  ASSERT_EQ(victims.size(), 1u);
  EXPECT_EQ(victims[0]._id, victimId);
  const int64_t theft = victims[0].theftAmount;
  // A tenth of the victim's 10000.
  EXPECT_EQ(theft, 1000);

  bool worked = false, failed = false, broken = false;
  RacketController::RacketAttempt(
      victimId, [&worked] { worked = true; },
      [&failed](std::vector<RacketController::RacketVictim>) { failed = true; }, [&broken] { broken = true; });
  // Waiting for any of the three outcomes lets a wrong one fail at the next check instead of
  // running into the timeout.
  ASSERT_TRUE(RunUntil([&] { return worked || failed || broken; }));
  EXPECT_TRUE(worked);
  // Two prices are paid, for the list and for the attempt; of the 1000 stolen the mafia's part
  // goes off again. The prices come from the controller, so the check follows the seed's values.
  const int64_t expected = start - RacketController::GetListPrice() - RacketController::GetRacketPrice() + theft -
                           RacketController::GetMafiaPart(theft);
  EXPECT_TRUE(RunUntil([expected] { return LoginController::GetMoney() == expected; }))
      << LoginController::GetMoney() << " instead of " << expected;

  // The flag is used again, so it is cleared first. No new list is fetched in between, and the
  // repeated attempt has to end in the third callback.
  broken = false;
  RacketController::RacketAttempt(victimId, {}, {}, [&broken] { broken = true; });
  EXPECT_TRUE(RunUntil([&broken] { return broken; })) << "a victim is tried once per list";
}

}  // namespace
