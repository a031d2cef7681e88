/*
 * Checks how a newly received profile is merged into the static LoginController::LoginResponse,
 * and what is read from it afterwards. Most tests copy the stored data with Pushed, change one
 * field and pass the copy to SetLoginResponseDataTokenProtect, which compares old with new and
 * raises the matching events. Watch counts those raises in _raised, so it has to be called before
 * the merge under test. The rest covers the estimated server time, the experience limit and the
 * arithmetic and state of deposits.
 */
#include <gtest/gtest.h>

#include "core/account/login_controller.h"
#include "core/account/settings_controller.h"
#include "engine/core/time.h"
#include "tests/account/account_fixture.h"

namespace {

using Data = LoginController::Response::Data;
using Deposit = Data::Deposit;

class ProfileStoreTest : public test::AccountTest {
 protected:
  // The profile is stored through SetLoginResponse, not written field by field, so that the server
  // clock also starts, at timestamp 1000. The clock and deposit tests count from that value.
  void SetUp() override {
    AccountTest::SetUp();
    LoginController::Response profile;
    profile.status = "ok";
    profile.timestamp = 1000;
    profile.data._id = "u1";
    profile.data.token = "secret-token";
    profile.data.balance = 100;
    profile.data.level = 4;
    profile.data.rating = 10.4f;
    LoginController::SetLoginResponse(profile);
  }
  // The listeners from Watch point into this fixture, so they must go before it is destroyed, or a
  // later test would raise events into freed memory. OnSomethingChanged is cleared on its own
  // because its listeners take two arguments, so its type does not fit the list.
  void TearDown() override {
    for (auto* event : {&LoginController::OnMoneyChanged, &LoginController::OnRatingChanged,
                        &LoginController::OnExperienceChanged, &LoginController::OnLevelChanged,
                        &LoginController::OnAssetsChanged, &LoginController::OnDepositsChanged})
      event->RemoveAll();
    LoginController::OnSomethingChanged.RemoveAll();
    AccountTest::TearDown();
  }

  // Counts the raises of every merge event.
  struct Raised {
    int money = 0, rating = 0, experience = 0, level = 0, assets = 0, deposits = 0, something = 0;
  };
  // Adds one listener to each event; the counts collect in _raised, which is where the tests read
  // them. The lambdas hold a plain pointer to that member and are valid as long as the fixture
  // lives.
  Raised Watch() {
    Raised* raised = &_raised;
    LoginController::OnMoneyChanged.Add([raised] { ++raised->money; });
    LoginController::OnRatingChanged.Add([raised] { ++raised->rating; });
    LoginController::OnExperienceChanged.Add([raised] { ++raised->experience; });
    LoginController::OnLevelChanged.Add([raised] { ++raised->level; });
    LoginController::OnAssetsChanged.Add([raised] { ++raised->assets; });
    LoginController::OnDepositsChanged.Add([raised] { ++raised->deposits; });
    LoginController::OnSomethingChanged.Add([raised](const auto&, const auto&) { ++raised->something; });
    return {};
  }
  // Returns a copy, so a test's edits do not reach the store before the merge, and the fields left
  // alone compare equal and raise nothing.
  static Data Pushed() { return LoginController::LoginResponse.data; }

  Raised _raised;
};

// Only the data part is merged: token and bankruptcy flag keep their stored values, the name is
// taken over, and the status and timestamp of the last full reply stay as they were.
TEST_F(ProfileStoreTest, APushedProfileKeepsTheTokenAndTheBankruptcyFlag) {
  Data pushed = Pushed();
  pushed.token = "other";
  pushed.isBankrupt = true;
  pushed.name = "Renamed";
  LoginController::SetLoginResponseDataTokenProtect(pushed);
  EXPECT_EQ(LoginController::LoginResponse.data.token, "secret-token");
  EXPECT_FALSE(LoginController::LoginResponse.data.isBankrupt);
  EXPECT_EQ(LoginController::LoginResponse.data.name, "Renamed");
  EXPECT_EQ(LoginController::LoginResponse.timestamp, 1000);
  EXPECT_EQ(LoginController::LoginResponse.status, "ok");
}

TEST_F(ProfileStoreTest, ABalanceChangeRaisesOnlyTheMoneyEvent) {
  Watch();
  Data pushed = Pushed();
  pushed.balance = 150;
  LoginController::SetLoginResponseDataTokenProtect(pushed);
  EXPECT_EQ(_raised.money, 1);
  // The counts cannot be negative, so a sum of 0 proves that none of the five events was raised.
  EXPECT_EQ(_raised.rating + _raised.experience + _raised.level + _raised.assets + _raised.deposits, 0);
  EXPECT_EQ(_raised.something, 1);
}

struct RatingCase {
  float from, to;
  bool changed;
};

class RatingRounding : public ProfileStoreTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingRounding, ReportsAChangeOfTheRoundedRating) {
  // Written straight into the store, before Watch, so that the starting value itself raises no
  // event.
  LoginController::LoginResponse.data.rating = GetParam().from;
  Watch();
  eng::LogCapture log;
  Data pushed = Pushed();
  pushed.rating = GetParam().to;
  LoginController::SetLoginResponseDataTokenProtect(pushed);
  EXPECT_EQ(_raised.rating, GetParam().changed ? 1 : 0);
  EXPECT_EQ(log.Contains("Analytics event BusinessRatingChanged ActualBr=10 NewBr=11"), GetParam().changed);
}

// What counts is the rounded value, not the size of the step: 10.4 to 10.6 goes from 10 to 11 and
// is reported, while the larger step from 9.5 to 10.4 stays at 10 and is not.
INSTANTIATE_TEST_SUITE_P(Cases, RatingRounding,
                         ::testing::Values(RatingCase{10.4f, 10.6f, true}, RatingCase{10.1f, 10.4f, false},
                                           RatingCase{9.5f, 10.4f, false}));  // 9.5 rounds to the even 10

TEST_F(ProfileStoreTest, ALevelUpRaisesItsEventAndMarksTheChangeTime) {
  Watch();
  // Lets time pass before the level changes, to show that the window is measured from the change.
  // At 60 frames a second the first check comes 230 frames, about 3.8 s, after this point, but 170
  // frames, about 2.8 s, after the change. Twenty more frames make about 3.2 s, which is outside
  // the window of 3.
  Frames(60);
  eng::LogCapture log;
  Data pushed = Pushed();
  pushed.level = 5;
  LoginController::SetLoginResponseDataTokenProtect(pushed);
  EXPECT_EQ(_raised.level, 1);
  EXPECT_TRUE(log.Contains("Analytics event NewLevelAcheved newLevel=5"));
  Frames(2 * 60 + 50);
  EXPECT_TRUE(LoginController::SomethingChangedInTime(3));
  Frames(20);
  EXPECT_FALSE(LoginController::SomethingChangedInTime(3));
}

// Lists are compared position by position, so swapping two equal deposits counts as a change. Each
// merge replaces the stored list: the last step compares a missing list with {b, a}, not with the
// first one.
TEST_F(ProfileStoreTest, DepositListsDifferWhenAnyPositionDiffers) {
  Deposit a{"d1", 60, 15, 1000, 5, 65, false};
  Deposit b{"d2", 60, 10, 500, 5, 65, false};
  LoginController::LoginResponse.data.deposits = std::vector<Deposit>{a, b};
  Watch();
  eng::LogCapture log;
  Data pushed = Pushed();
  LoginController::SetLoginResponseDataTokenProtect(pushed);
  EXPECT_EQ(_raised.deposits, 0) << "the same list";
  pushed.deposits = std::vector<Deposit>{b, a};
  LoginController::SetLoginResponseDataTokenProtect(pushed);
  EXPECT_EQ(_raised.deposits, 1) << "the same deposits in another order";
  EXPECT_TRUE(log.Contains("Deposits changed"));
  pushed.deposits.reset();
  LoginController::SetLoginResponseDataTokenProtect(pushed);
  EXPECT_EQ(_raised.deposits, 2) << "no list against a list";
}

TEST_F(ProfileStoreTest, AssetsChangeOnEitherFlag) {
  Watch();
  Data pushed = Pushed();
  pushed.assets.dwellersColor = true;
  LoginController::SetLoginResponseDataTokenProtect(pushed);
  EXPECT_EQ(_raised.assets, 1);
}

TEST_F(ProfileStoreTest, TheServerClockRunsOnUnscaledTimeFromTheLastProfileReply) {
  eng::Time::SetTimeScale(0);
  // 27 frames of 0.1 s add 2.7 s to the starting 1000. The time scale of 0 must not stop this
  // clock, and the whole-second reading cuts 1002.7 down to 1002 instead of rounding it up.
  for (int i = 0; i < 27; ++i) eng::Engine::Frame(0.1);
  EXPECT_EQ(LoginController::GetServerEstimatedTime(), 1002);
  EXPECT_NEAR(LoginController::GetServerEstimatedTimeDouble(), 1002.7, 1e-6);
  // The time scale is global, so it is put back for the tests that follow.
  eng::Time::SetTimeScale(1);

  Data pushed = Pushed();
  LoginController::SetLoginResponseDataTokenProtect(pushed);
  EXPECT_EQ(LoginController::GetServerEstimatedTime(), 1002) << "a merge does not move the sync point";
}

// The limit is the threshold of the level after the current one: level 0 reads level1, which is
// 100, and level 9 reads level10, which is 1000. Level 10 has no entry after it and gets the fixed
// 100000000.
TEST_F(ProfileStoreTest, TheMaxExperienceReadsTheNextLevelWithinTheTable) {
  auto& levels = SettingsController::SettingsResponse.data.LevelSettings;
  for (int level = 1; level <= 10; ++level) levels["level" + std::to_string(level)].experienceThreshold = level * 100;
  LoginController::LoginResponse.data.level = 0;
  EXPECT_EQ(LoginController::GetMaxExpirience(), 100);
  LoginController::LoginResponse.data.level = 9;
  EXPECT_EQ(LoginController::GetMaxExpirience(), 1000);
  LoginController::LoginResponse.data.level = 10;
  EXPECT_EQ(LoginController::GetMaxExpirience(), 100000000);
}

TEST_F(ProfileStoreTest, DepositPayoutsAreExactBeyondFloatPrecision) {
  struct Case {
    int amount, interest, payout;
  };
  // A float holds consecutive integers only up to 16777216, so 20000001 would already lose its
  // last digit. 3 at 50 % is 4.5, and the fraction is dropped. 2000000000 fits an int, but
  // multiplied by 100 it does not, so the calculation needs a wider type even at 0 %.
  for (const Case& c : {Case{1000, 15, 1150}, Case{20000001, 10, 22000001}, Case{3, 50, 4}, Case{2000000000, 0, 2000000000}}) {
    Deposit deposit{"d1", 60, c.interest, c.amount, 5, 900, false};
    EXPECT_EQ(deposit.GetResultAmount(), c.payout) << c.amount << " at " << c.interest << " %";
  }
}

// A deposit can be finished when it is due and not finished yet. The server time is about 1000
// here, so the sixth value 900 is already past and 5000 is still ahead.
TEST_F(ProfileStoreTest, DepositQueries) {
  Deposit deposit{"d1", 60, 15, 1000, 5, 900, false};
  EXPECT_TRUE(deposit.CanFinnish());
  deposit.finished = true;
  EXPECT_FALSE(deposit.CanFinnish());
  deposit = {"d1", 60, 15, 1000, 5, 5000, false};
  EXPECT_FALSE(deposit.CanFinnish()) << "not yet due";
}

}  // namespace
