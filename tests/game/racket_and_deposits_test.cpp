/*
 * Checks the racket and bank deposit controllers, which work on static state: the settings, the
 * stored profile and the analytics list. The plain questions are asked directly after that state
 * is filled in. The server calls follow one path: script a reply, make the call, step some frames,
 * then look at the callbacks, the request bodies, the log and the events. The fixture fills the
 * shared state before each test and resets it afterwards. Successful deposit calls also replace
 * the stored profile, so those tests read their result back through the login controller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/services/analytics_services.h"
#include "engine/core/log.h"
#include "game/bank_deposits_controller.h"
#include "game/racket_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;
using Deposit = BankDepositsController::Deposit;
using Victim = RacketController::RacketVictim;

// A signed-in player "u1" with the racket rules of the local data set.
class RacketAndDepositsTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.token = "secret-token";
    // Filled by position: the minimum level is 2, the minimum balance 1000, the victim list costs
    // 100 and a racket 200, and the last value is the tax of 15 percent. A change in the order of
    // the fields would shift these numbers without a compile error wherever the types still fit.
    SettingsController::SettingsResponse.data.racket = {2, 1000, 100, 200, 10, 15};
    // Events sent before this point, by the base set-up or an earlier test, must not show up in
    // the exact comparisons with Events().
    AnalyticsServices::Clear();
  }
  void TearDown() override {
    // The settings are static and outlive the fixture, so they go back to their defaults before
    // the base class tears down.
    SettingsController::SettingsResponse = {};
    AnalyticsServices::Clear();
    AccountTest::TearDown();
  }
  // The racket and deposit events sent, in order.
  static std::vector<std::string> Events() {
    std::vector<std::string> names;
    // Names outside the two prefixes are skipped, so the tests can compare the whole list without
    // depending on what else gets reported.
    for (const PrimaryEvent& event : AnalyticsServices::Primary())
      if (event.name.starts_with("Racket") || event.name.starts_with("Deposit")) names.push_back(event.name);
    return names;
  }
  // Term and times keep their defaults. The deposit questions below go by the finished flag, so a
  // deposit made here counts as ready without a finish time.
  static Deposit MakeDeposit(const std::string& id, int64_t amount, int interest, bool finished) {
    Deposit deposit;
    deposit._id = id;
    deposit.amount = amount;
    deposit.interest = interest;
    deposit.finished = finished;
    return deposit;
  }
};

// ---- Racket rules ----

TEST_F(RacketAndDepositsTest, MafiaPartIsTheExactPercentTruncatedTowardZero) {
  struct Case {
    int percent;
    int64_t sum;
    int64_t part;
  };
  // 15% of 999 is 149.85 and gives 149; for -999 it gives -149, where rounding down would give
  // -150. 29% of 100 must be exactly 29, although 0.29 * 100 in doubles is slightly below 29 and
  // would truncate to 28. In the last case sum * percent is 1.35e20, beyond the int64 limit of
  // about 9.22e18, so multiplying in 64 bits first would overflow although the result fits.
  for (const Case& c : {Case{15, 0, 0}, Case{0, 1000, 0}, Case{15, 1000, 150}, Case{15, 999, 149}, Case{15, -999, -149},
                        Case{29, 100, 29}, Case{15, 9'000'000'000'000'000'000, 1'350'000'000'000'000'000}}) {
    // Replaces the 15 from the set-up, so the percent is read from the settings at the time of the
    // call.
    SettingsController::SettingsResponse.data.racket.mafiaStolePercent = c.percent;
    EXPECT_EQ(RacketController::GetMafiaPart(c.sum), c.part) << c.percent << "% of " << c.sum;
  }
}

TEST_F(RacketAndDepositsTest, PricesAndTaxComeFromTheSettings) {
  EXPECT_EQ(RacketController::GetRacketPrice(), 200);
  EXPECT_EQ(RacketController::GetListPrice(), 100);
  EXPECT_EQ(RacketController::GetMafiaTaxPercent(), 15);
}

TEST_F(RacketAndDepositsTest, ThePlayerIsRacketableFromTheMinimumBalanceAndLevel) {
  struct Case {
    int64_t balance;
    int level;
    bool racketable;
  };
  // Both limits are inclusive and both must hold: 1000 tarvs at level 2 pass, one tarv less fails,
  // and so does one level less with the same balance.
  for (const Case& c : {Case{1000, 2, true}, Case{999, 2, false}, Case{1000, 1, false}, Case{50000, 9, true}}) {
    LoginController::LoginResponse.data.balance = c.balance;
    LoginController::LoginResponse.data.level = c.level;
    EXPECT_EQ(RacketController::IsPalyerRacketable(), c.racketable) << c.balance << " tarvs, level " << c.level;
  }
}

// ---- Racket calls ----

TEST_F(RacketAndDepositsTest, VictimListArrivesInServerOrderAndCountsAnEvent) {
  // "v2" comes before "v1" on purpose: sorting by id would turn the list round and fail the checks
  // below.
  _server.Answer("/racket/list", ScriptedTransport::Ok(
                                     R"([{"_id":"v2","name":"B","balance":5000,"theftAmount":500,"chance":0.5},)"
                                     R"({"_id":"v1","name":"A","balance":1000,"theftAmount":100,"chance":0.25}])"));
  // The optional tells a success callback that did not run from one that got an empty list.
  std::optional<std::vector<Victim>> got;
  test::Counter failed;
  RacketController::GetRacketVictimList([&](std::vector<Victim> list) { got = std::move(list); }, failed.Fn());
  Frames(3);
  ASSERT_TRUE(got);
  ASSERT_EQ(got->size(), 2u);
  // Comparing the whole victim covers the mapping of each field. 0.5 has an exact binary form, so
  // comparing the float for equality is sound.
  EXPECT_EQ((*got)[0], (Victim{"v2", "B", 5000, 500, 0.5f}));
  EXPECT_EQ((*got)[1]._id, "v1");
  EXPECT_EQ(failed.calls, 0);
  EXPECT_EQ(Events(), std::vector<std::string>{"RacketVictimListGet"});
  EXPECT_EQ(_server.RequestsTo("/racket/list").at(0).body, R"({"token":"secret-token"})");
}

TEST_F(RacketAndDepositsTest, VictimListFailuresAllEndInOnFailure) {
  // Three different failures share one callback: a reply with an error status, no reply at all,
  // and a body that is not JSON. The caller cannot tell them apart, and the event is left out for
  // each of them.
  for (ScriptedTransport::Reply reply : {ScriptedTransport::Error("Not enough money"), ScriptedTransport::NoResponse(),
                                         ScriptedTransport::Body("<html>502</html>")}) {
    // This transport takes the place of the fixture's for one round, so each reply meets a fresh
    // server.
    ScriptedTransport server;
    server.Answer("/racket/list", reply);
    test::Counter succeeded, failed;
    RacketController::GetRacketVictimList([&](std::vector<Victim>) { ++succeeded.calls; }, failed.Fn());
    Frames(3);
    EXPECT_EQ(failed.calls, 1) << reply.text;
    EXPECT_EQ(succeeded.calls, 0);
  }
  EXPECT_TRUE(Events().empty());
}

// One row of the attempt test: a server reply and the traces it must leave. Exactly one of three
// callbacks is expected, and the log, the dialog and the events show how the reply was judged on
// the way there.
struct AttemptCase {
  const char* name;
  ScriptedTransport::Reply reply;
  const char* outcome;  // "success", "fail" or "error"
  // Ids in server order; filled just for "fail", the one callback that receives a list.
  std::vector<std::string> failList;
  const char* logLine;  // an error line that must be written, or ""
  const char* dialog;   // the start of the dialog that must be open, or "none"
  // Empty for each "error" row: an attempt the server did not judge is not reported as won or
  // lost.
  std::vector<std::string> events;
};

// The fixture comes first, so each row starts with the signed-in player and cleared events.
class RacketAttemptReplies : public RacketAndDepositsTest, public ::testing::WithParamInterface<AttemptCase> {};

TEST_P(RacketAttemptReplies, AreJudgedIntoOneOfTheThreeAnswers) {
  const AttemptCase& c = GetParam();
  _server.Answer("/racket/v1/apply", c.reply);
  // Stays "none" if no callback runs, which matches no row and so fails the comparison.
  std::string outcome = "none";
  std::vector<std::string> failList;
  eng::LogCapture log;
  RacketController::RacketAttempt(
      "v1", [&] { outcome = "success"; },
      [&](std::vector<Victim> list) {
        outcome = "fail";
        for (const Victim& v : list) failList.push_back(v._id);
      },
      [&] { outcome = "error"; });
  // The callbacks write to locals by reference, so the reply must have been handled before the
  // test ends.
  Frames(3);
  EXPECT_EQ(outcome, c.outcome);
  EXPECT_EQ(failList, c.failList);
  // Rows without an expected line skip this check; they do not claim that the log is free of
  // errors.
  if (*c.logLine) {
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.logLine));
  }
  // The rows give just the start of the dialog text, so its remaining words may change without
  // breaking the test.
  EXPECT_TRUE(OpenDialog().starts_with(c.dialog)) << OpenDialog();
  EXPECT_EQ(Events(), c.events);
  EXPECT_EQ(_server.RequestsTo("/racket/v1/apply").at(0).body, R"({"token":"secret-token"})");
}

// A readable reply whose status is not "error" is a success, even the unfamiliar "done". An error
// object with a code and a user list means the racket failed and brings a new list; "v4" is kept
// though it has nothing but an id. An error given as text, or with no error field, goes to the
// third callback and into the log. An unreadable body adds a dialog and names the path and the
// HTTP status; a network error opens its own dialog.
INSTANTIATE_TEST_SUITE_P(
    Replies, RacketAttemptReplies,
    ::testing::Values(
        AttemptCase{"OkStatus", ScriptedTransport::Ok(), "success", {}, "", "none", {"RacketAttemptSuccess"}},
        AttemptCase{"AnyOtherStatusWithNothingElse", ScriptedTransport::Body(R"({"status":"done"})"), "success", {}, "",
                    "none", {"RacketAttemptSuccess"}},
        AttemptCase{"ErrorWithCodeAndList",
                    ScriptedTransport::Body(R"({"status":"error","error":{"code":"racketFailed","userList":[)"
                                            R"({"_id":"v3","name":"C","balance":2000,"theftAmount":200,"chance":0.5},)"
                                            R"({"_id":"v4"}]},"timestamp":5})"),
                    "fail", {"v3", "v4"}, "", "none", {"RacketAttemptFail"}},
        AttemptCase{"ErrorAsPlainText", ScriptedTransport::Error("Buy a victim list and pick a victim from it"), "error",
                    {}, "error: Buy a victim list and pick a victim from it", "none", {}},
        AttemptCase{"ErrorWithoutText", ScriptedTransport::Body(R"({"status":"error"})"), "error", {}, "error: ", "none",
                    {}},
        AttemptCase{"UnreadableBody", ScriptedTransport::Body("<html>502 Bad Gateway</html>", 0, 502), "error", {},
                    "Bad server reply to /racket/v1/apply (HTTP 502)", "The server sent an unexpected answer", {}},
        AttemptCase{"NetworkError", ScriptedTransport::NoResponse("Could not resolve host"), "error", {}, "", "No connection",
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The id becomes part of the path /racket/<id>/apply, and ".." there would point to a different
// path. It is therefore refused before sending, with the error callback and a log line.
TEST_F(RacketAndDepositsTest, AnAttemptOnAnIdThatIsNoPathSegmentSendsNothing) {
  test::Counter errors;
  eng::LogCapture log;
  RacketController::RacketAttempt("..", {}, {}, errors.Fn());
  Frames(2);
  EXPECT_EQ(errors.calls, 1);
  // Looks at the requests to all paths, so one that went to the wrong address would be noticed
  // too.
  EXPECT_TRUE(_server.Requests().empty());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "is no user id"));
}

// ---- Deposit questions ----

TEST_F(RacketAndDepositsTest, AProfileWithoutDepositsHasNothingReady) {
  // The first round has no deposit list at all, the second one that is present but empty. Both
  // must give the same answers.
  for (bool emptyList : {false, true}) {
    if (emptyList) LoginController::LoginResponse.data.deposits.emplace();
    EXPECT_FALSE(BankDepositsController::HaveReadyDeposits());
    // -1 means that nothing is finished. It differs from 0, which is the real payout of a finished
    // deposit of 0.
    EXPECT_EQ(BankDepositsController::GetFinnisedDepositSum(), -1);
    EXPECT_TRUE(BankDepositsController::GetCurrentDeposits(false)->empty());
  }
}

TEST_F(RacketAndDepositsTest, TheFirstFinishedDepositInProfileOrderIsPaidOut) {
  // "d2" pays 1000 plus 7%, which is 1070. "d3" is finished too but comes later, so its 366 is
  // neither added nor chosen.
  LoginController::LoginResponse.data.deposits = std::vector<Deposit>{
      MakeDeposit("d1", 5000, 5, false), MakeDeposit("d2", 1000, 7, true), MakeDeposit("d3", 333, 10, true)};
  EXPECT_TRUE(BankDepositsController::HaveReadyDeposits());
  EXPECT_EQ(BankDepositsController::GetFinnisedDepositSum(), 1070);

  // With false the call gives a new list holding copies of the unfinished deposits, so changes to
  // it do not reach the profile.
  std::shared_ptr<std::vector<Deposit>> running = BankDepositsController::GetCurrentDeposits(false);
  ASSERT_EQ(running->size(), 1u);
  EXPECT_EQ(running->at(0)._id, "d1");
  running->at(0).amount = 1;
  EXPECT_EQ(LoginController::LoginResponse.data.deposits->at(0).amount, 5000) << "copies";
  // Each call makes a list of its own: a later one neither clears nor shares the earlier.
  LoginController::LoginResponse.data.deposits->at(0).finished = true;
  std::shared_ptr<std::vector<Deposit>> later = BankDepositsController::GetCurrentDeposits(false);
  // "d1" now counts as finished like the other two, so the new list is empty while the earlier one
  // still holds its copy.
  EXPECT_TRUE(later->empty());
  EXPECT_NE(later.get(), running.get());
  ASSERT_EQ(running->size(), 1u);
  EXPECT_EQ(running->at(0).amount, 1);
  LoginController::LoginResponse.data.deposits->at(0).finished = false;

  // With true nothing is copied: the push_back goes straight into the profile, whose three
  // deposits become four.
  BankDepositsController::GetCurrentDeposits(true)->push_back(MakeDeposit("d4", 1, 1, false));
  EXPECT_EQ(LoginController::LoginResponse.data.deposits->size(), 4u) << "the profile's own list";
}

TEST_F(RacketAndDepositsTest, DepositPayoutsRoundTheExactSumHalfToEven) {
  struct Case {
    int64_t amount;
    int interest;
    int64_t payout;
  };
  // 333 at 10% is 366.3 and gives 366. The two ties show the rule: 50 at 5% is 52.5 and goes down
  // to the even 52, while 150 at 5% is 157.5 and goes up to the even 158. Rounding halves up would
  // give 53 for the first, and truncating would give 157 for the second.
  for (const Case& c : {Case{1000, 7, 1070}, Case{333, 10, 366}, Case{1000, 15, 1150}, Case{50, 5, 52},
                        Case{150, 5, 158}, Case{0, 30, 0}, Case{100000, 30, 130000}}) {
    EXPECT_EQ(MakeDeposit("d", c.amount, c.interest, true).GetResultAmount(), c.payout)
        << c.amount << " at " << c.interest << "%";
  }
}

// ---- Deposit calls ----

std::string DepositProfile(int64_t balance, const std::string& deposits) {
  // The deposits are pasted in as raw JSON, so the caller must pass a complete array such as "[]".
  // The result is the data part of a reply, which the callers wrap with Ok.
  return test::ProfileData("\"balance\":" + std::to_string(balance) + ",\"deposits\":" + deposits);
}

TEST_F(RacketAndDepositsTest, DepositTypesAreHandedOverAndTheReplyIsLogged) {
  const std::string text =
      R"({"status":"ok","data":{"depositTypes":[{"_id":"deposit-short","term":600,"minAmount":100,)"
      R"("maxAmount":5000,"interest":5},{"_id":"deposit-day","term":3600,"minAmount":500,"maxAmount":20000,"interest":12}]},"timestamp":9})";
  // The text already holds status, data and timestamp, so it is sent as the whole body.
  _server.Answer("/depositType/list", ScriptedTransport::Body(text));
  std::vector<std::string> ids;
  eng::LogCapture log;
  BankDepositsController::GetDepositTypesList(
      [&](const BankDepositsController::DepositTypesListResponse& reply) {
        for (const auto& type : reply.data.depositTypes) ids.push_back(type._id);
        // These two checks run just if the callback does; the comparison of the ids after the
        // frames proves that it did.
        EXPECT_EQ(reply.data.depositTypes[1].maxAmount, 20000);
        EXPECT_EQ(reply.data.depositTypes[1].interest, 12);
      },
      {});
  Frames(3);
  EXPECT_EQ(ids, (std::vector<std::string>{"deposit-short", "deposit-day"}));
  EXPECT_TRUE(log.Contains("deposit-short"));
  EXPECT_EQ(_server.RequestsTo("/depositType/list").at(0).body, R"({"token":"secret-token"})");
}

TEST_F(RacketAndDepositsTest, ACreatedDepositReplacesTheProfileRestartsTheClockAndRaisesItsChanges) {
  // Starts the clock at server time 100, but also replaces the profile with an empty one, so the
  // id and token from the set-up have to be written again.
  LoginController::SetLoginResponse({"ok", {}, 100});
  LoginController::LoginResponse.data._id = "u1";
  LoginController::LoginResponse.data.token = "secret-token";
  LoginController::LoginResponse.data.balance = 1000;
  Frames(1, 50.0);  // 50 s pass after the earlier sync

  // The new balance is the old one less the deposit: 1000 - 333 = 667. The timestamp 7000 becomes
  // the new base of the clock.
  _server.Answer("/deposit/create",
                 ScriptedTransport::Ok(DepositProfile(667, R"([{"_id":"d1","term":600,"interest":5,"amount":333,)"
                                                           R"("timestamp":7000,"finish":7600,"finished":false}])"),
                                       7000));
  test::Counter money, deposits, failed;
  // Added after the starting balance is written, so the counters see just what the reply changes.
  const auto moneyId = LoginController::OnMoneyChanged.Add(money.Fn());
  const auto depositsId = LoginController::OnDepositsChanged.Add(deposits.Fn());
  int64_t balanceSeen = -1;
  BankDepositsController::DepositCreate(
      "deposit-short", 333, [&](const LoginController::Response& profile) { balanceSeen = profile.data.balance; },
      failed.Fn());
  Frames(3);
  // The listeners refer to local counters and are removed before the ASSERT below can leave the
  // test.
  LoginController::OnMoneyChanged.Remove(moneyId);
  LoginController::OnDepositsChanged.Remove(depositsId);

  // Compared as text, so the order of the fields counts as well as their values.
  EXPECT_EQ(_server.RequestsTo("/deposit/create").at(0).body,
            R"({"token":"secret-token","amount":333,"depositTypeId":"deposit-short"})");
  EXPECT_EQ(balanceSeen, 667);
  EXPECT_EQ(failed.calls, 0);
  EXPECT_EQ(LoginController::GetMoney(), 667);
  ASSERT_EQ(BankDepositsController::GetCurrentDeposits(false)->size(), 1u);
  // The balance went from 1000 to 667 and the deposits from none to one. Storing the reply raises
  // each event once, not once per field.
  EXPECT_EQ(money.calls, 1);
  EXPECT_EQ(deposits.calls, 1);
  EXPECT_EQ(Events(), std::vector<std::string>{"DepositCreate"});
  Frames(1, 2.0);
  // 7000 + 2 = 7002. Had the 50 seconds from before the reply still counted, the result would be
  // at least 7052.
  EXPECT_EQ(LoginController::GetServerEstimatedTime(), 7002) << "the reply's timestamp plus the seconds since it";
}

TEST_F(RacketAndDepositsTest, ACollectedDepositPaysIntoTheStoredProfile) {
  LoginController::LoginResponse.data.balance = 667;
  LoginController::LoginResponse.data.deposits = std::vector<Deposit>{MakeDeposit("d1", 333, 5, true)};
  // 333 at 5% is 349.65, rounded to 350, and 667 + 350 = 1017. The deposit's id goes into the
  // path, so the body holds nothing but the token.
  _server.Answer("/deposit/d1/apply", ScriptedTransport::Ok(DepositProfile(1017, "[]"), 8000));
  test::Counter money, done;
  const auto moneyId = LoginController::OnMoneyChanged.Add(money.Fn());
  BankDepositsController::DepositApply("d1", [&](const LoginController::Response&) { ++done.calls; }, {});
  Frames(3);
  LoginController::OnMoneyChanged.Remove(moneyId);
  EXPECT_EQ(_server.RequestsTo("/deposit/d1/apply").at(0).body, R"({"token":"secret-token"})");
  EXPECT_EQ(done.calls, 1);
  EXPECT_EQ(money.calls, 1);
  EXPECT_EQ(LoginController::GetMoney(), 1017);
  // The reply's empty list has replaced the finished "d1", so it is no longer offered for
  // collection.
  EXPECT_FALSE(BankDepositsController::HaveReadyDeposits());
  EXPECT_EQ(Events(), std::vector<std::string>{"DepositApply"});
}

TEST_F(RacketAndDepositsTest, ARefusedOrBrokenDepositCallChangesNothing) {
  LoginController::LoginResponse.data.balance = 50;
  // The third reply has status ok but its profile lacks the id. It must count as a failure, or its
  // balance of 0 would overwrite the 50.
  for (ScriptedTransport::Reply reply :
       {ScriptedTransport::Error("Not enough money: 333 needed, 50 available"), ScriptedTransport::NoResponse(),
        ScriptedTransport::Ok(R"({"balance":0})")}) {
    ScriptedTransport server;
    server.Answer("/deposit/create", reply);
    test::Counter succeeded, failed;
    BankDepositsController::DepositCreate("deposit-short", 333, [&](const LoginController::Response&) { ++succeeded.calls; },
                                          failed.Fn());
    Frames(3);
    EXPECT_EQ(failed.calls, 1) << reply.text;
    EXPECT_EQ(succeeded.calls, 0);
    EXPECT_EQ(LoginController::GetMoney(), 50) << "a profile without its id is not stored";
  }
  test::Counter refused;
  BankDepositsController::DepositApply("", {}, refused.Fn());
  // No frame has run since the call: an empty id is refused at once, inside DepositApply itself.
  EXPECT_EQ(refused.calls, 1);
  EXPECT_TRUE(Events().empty());
}

}  // namespace
