// The bank windows with the game's templates against the scripted game server: the bank window's looks, its
// deposit texts and progress, the collect button's single request, the deposit-type rows by the money and
// the amount pop-up's slider and apply.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ui/main_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "screens/bank_deposit_amount_pop_up.h"
#include "screens/bank_deposit_unit.h"
#include "screens/bank_main_hud.h"
#include "screens/bank_new_deposit_hud.h"
#include "tests/screens/dialog_fixture.h"

namespace {

using eng::ui::UiDriver;
using test::ScriptedTransport;
using Deposit = BankMainHUD::Deposit;

// The server time at which profiles are stored, in seconds; the deposits' finish times are given
// relative to it.
constexpr int64_t kNow = 1000;

// Feeds the windows from two sides: the stored login response gives them balance, deposits and
// clock, and the scripted server answers their requests. Tests set the profile before opening a
// window, and change the balance directly when they want to see an open window react.
class BankScreensTest : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The braces make an empty optional, so the profile has no deposits field at all, which is not
    // the same as an empty list.
    SetProfile(5000, {});
  }
  // Stores the profile with the server clock at kNow.
  static void SetProfile(int64_t balance, std::optional<std::vector<Deposit>> deposits) {
    LoginController::Response response;
    response.status = "ok";
    response.timestamp = kNow;
    // Starts from the data already stored, so only the balance and the deposits change and the
    // rest of the profile survives.
    response.data = LoginController::LoginResponse.data;
    response.data.balance = balance;
    response.data.deposits = std::move(deposits);
    LoginController::SetLoginResponse(response);
  }
  static Deposit MakeDeposit(int64_t term, int64_t finish, bool finished, int interest = 5) {
    Deposit deposit;
    // The collect test scripts its answer under this id, in /deposit/d1/apply.
    deposit._id = "d1";
    deposit.term = term;
    deposit.interest = interest;
    deposit.amount = 1000;
    deposit.finish = finish;
    deposit.finished = finished;
    return deposit;
  }
  template <class T>
  static T* Find() {
    std::vector<T*> open = eng::GameObject::FindObjectsOfType<T>();
    // Null when no such window is open, which the tests use to check that a pop-up has closed.
    return open.empty() ? nullptr : open.front();
  }
  static BankMainHUD* OpenBank() {
    MainLayerController::ShowWindow<BankMainHUD>();
    // Besides letting the window open, these frames move the clock on by a second, which the
    // finish times in the progress test allow for.
    Frames(60);
    return BankMainHUD::Instance.get();
  }
  // Looks at the object's own active flag and not at its parents, and takes a missing component as
  // not shown.
  static bool Shown(const eng::Component* component) { return component && component->gameObject()->activeSelf(); }
  static bool Shown(const eng::Handle<eng::GameObject>& object) { return object && object->activeSelf(); }

  // With the starting balance of 5000 the first type is affordable and the second, from 6000, is
  // not, so one list shows both looks of a row.
  static constexpr const char* kTypes =
      R"({"depositTypes":[{"_id":"short","term":600,"minAmount":100,"maxAmount":5000,"interest":5},)"
      R"({"_id":"week","term":86400,"minAmount":6000,"maxAmount":100000,"interest":0}]})";
};

TEST_F(BankScreensTest, TheBankWindowLooksByAccountDepositFinishAndFinishedFlag) {
  struct Case {
    const char* name;
    bool preference;
    std::optional<Deposit> deposit;
    bool openAccount, name_, createDeposit, depositGroup, progress, collect;
  };
  // A deposit counts as an account even without the preference. Collecting is offered when the
  // finish has passed or when the server has marked the deposit finished, and the last two cases
  // each meet just one of these.
  const std::vector<Case> cases{
      {"no account", false, std::nullopt, true, false, false, false, false, false},
      {"account by the preference", true, std::nullopt, false, true, true, false, false, false},
      {"a running deposit without the preference", false, MakeDeposit(600, kNow + 300, false), false, true, false, true,
       true, false},
      {"finish passed, not yet marked", false, MakeDeposit(600, kNow - 1, false), false, true, false, true, false, true},
      {"marked finished", true, MakeDeposit(600, kNow + 300, true), false, true, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The preference is stored outside the window, so without this a case would inherit it from
    // the one before.
    eng::PlayerPrefs::DeleteKey(BankMainHUD::_prefsKey);
    if (c.preference) eng::PlayerPrefs::SetInt(BankMainHUD::_prefsKey, 1);
    SetProfile(5000, c.deposit ? std::optional<std::vector<Deposit>>({*c.deposit}) : std::nullopt);
    BankMainHUD* bank = OpenBank();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(Shown(bank->_createAccount.get()), c.openAccount);
    EXPECT_EQ(Shown(bank->_playerName.get()), c.name_);
    EXPECT_EQ(Shown(bank->_createDepositGroup), c.createDeposit);
    EXPECT_EQ(Shown(bank->_depositGroup), c.depositGroup);
    // Progress and collect are parts of the deposit view, so they are not looked at in the cases
    // that hide it.
    if (c.depositGroup) {
      EXPECT_EQ(Shown(bank->_progressGroup), c.progress);
      EXPECT_EQ(Shown(bank->_closeDeposit.get()), c.collect);
    }
    // Leaves the bank, so the next case opens it anew with its own profile.
    MainLayerController::ShowWindow("MainHUD");
    Frames(60);
  }
}

TEST_F(BankScreensTest, OpeningAnAccountKeepsThePreferenceAndShowsTheCreateGroup) {
  eng::PlayerPrefs::DeleteKey(BankMainHUD::_prefsKey);
  BankMainHUD* bank = OpenBank();
  ASSERT_TRUE(UiDriver::Click(bank->_createAccount->gameObject()));
  // The default of 0 cannot pass for the expected 1, so the value must have been written by the
  // click.
  EXPECT_EQ(eng::PlayerPrefs::GetInt(BankMainHUD::_prefsKey, 0), 1);
  EXPECT_FALSE(Shown(bank->_createAccount.get()));
  EXPECT_TRUE(Shown(bank->_createDepositGroup));
  EXPECT_EQ(bank->_playerName->text(), "Corp account");
}

TEST_F(BankScreensTest, TheDepositTextsAndProgress) {
  struct Case {
    int64_t term, finish;
    int interest;
    const char* growth;
    const char* type;
    const char* payout;
    float progress;
    const char* left;
  };
  // The window is looked at one second after the clock was set.
  const std::vector<Case> cases{
      {600, kNow + 151, 5, "Growth 5%", "10m  deposit", "1 050<sprite=4>", 0.75f, "0d 0:2:30"},
      {86400 * 2, kNow + 1 + 86400 + 3723, 12, "Growth 12%", "2Day deposit", "1 120<sprite=4>",
       1 - (86400 + 3723) / (86400.0f * 2), "1d 1:2:3"},
      {3600, kNow + 1801, 0, "Growth %", "1h  deposit", "1 000<sprite=4>", 0.5f, "0d 0:30:0"},
      {0, kNow, 5, "Growth 5%", " deposit", "1 050<sprite=4>", 1, "0d 0:0:0"},
  };
  // In the first case 150 of 600 seconds are left when the window is read, so the progress is 1 -
  // 150/600 = 0.75 and the time reads 0:2:30. In the second, 3723 seconds past the day are 1 hour,
  // 2 minutes and 3 seconds, shown without leading zeros. The payout is the 1000 deposited plus
  // interest, 1120 at 12%.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetProfile(5000, std::vector<Deposit>{MakeDeposit(c.term, c.finish, false, c.interest)});
    BankMainHUD* bank = OpenBank();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->_growth->text(), c.growth);
    EXPECT_EQ(bank->__depositType->text(), c.type);
    EXPECT_EQ(bank->_depositedValue->text(), "1 000<sprite=4>");
    EXPECT_EQ(bank->_expectedReturnValue->text(), c.payout);
    const float progress = bank->_progressSlider->value();
    // A term of 0 would make the share of time passed a division by zero; the window has to show a
    // full bar instead.
    EXPECT_FALSE(std::isnan(progress));
    // The tolerance leaves room for the running clock: one second of a 600 second term moves the
    // bar by under 0.002.
    EXPECT_NEAR(progress, c.progress, 0.01f);
    EXPECT_EQ(bank->_progressTime->text(), c.left);
    MainLayerController::ShowWindow("MainHUD");
    Frames(60);
  }
}

TEST_F(BankScreensTest, CollectSendsOneRequestAndTheButtonStaysOffUntilTheAnswer) {
  struct Case {
    const char* name;
    ScriptedTransport::Reply reply;
    bool depositLeft;
  };
  const std::vector<Case> cases{
      {"refused", ScriptedTransport::Error("The deposit has not run its term yet", 10), true},
      {"collected", ScriptedTransport::Ok(test::Profile(R"("balance":6050,"deposits":[])"), kNow, 10), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _server.Answer("/deposit/d1/apply", c.reply);
    // The server keeps the requests of earlier cases, so the check is for one more than before.
    const size_t before = _server.RequestsTo("/deposit/d1/apply").size();
    SetProfile(5000, std::vector<Deposit>{MakeDeposit(600, kNow - 1, true)});
    BankMainHUD* bank = OpenBank();
    ASSERT_TRUE(UiDriver::Click(bank->_closeDeposit->gameObject()));
    EXPECT_FALSE(bank->_closeDeposit->interactable());
    // The result is ignored because the button is already off. Invoke on the next line goes past
    // that state, so the window's handler itself has to refuse a second request while the first is
    // open.
    UiDriver::Click(bank->_closeDeposit->gameObject());
    bank->_closeDeposit->onClick.Invoke();  // a tap that came in before the button turned off
    Frames(20);
    EXPECT_EQ(_server.RequestsTo("/deposit/d1/apply").size(), before + 1);
    // A refusal leaves the deposit in place; on success the profile in the reply has an empty list
    // and the group goes away.
    EXPECT_EQ(Shown(bank->_depositGroup), c.depositLeft);
    // The button must come back after both answers, or a refused player could not try again.
    EXPECT_TRUE(bank->_closeDeposit->interactable());
    MainLayerController::ShowWindow("MainHUD");
    Frames(60);
  }
}

TEST_F(BankScreensTest, ATypeRowTurnsRedTheFrameTheMoneyDropsBelowItsMinimum) {
  _server.Answer("/depositType/list", ScriptedTransport::Ok(kTypes));
  MainLayerController::ShowWindow<BankNewDepositHUD>();
  Frames(60);
  BankNewDepositHUD* list = BankNewDepositHUD::Instance.get();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->SpawnedUnits().size(), 2u);
  // The rows follow the order of the types in the reply.
  auto* shortRow = list->SpawnedUnits()[0]->GetComponent<BankDepositUnit>();
  auto* weekRow = list->SpawnedUnits()[1]->GetComponent<BankDepositUnit>();
  EXPECT_EQ(shortRow->_days->text(), "10m  Day");
  EXPECT_EQ(weekRow->_days->text(), "1 Day");
  EXPECT_EQ(weekRow->_growth->text(), "Growth %");
  EXPECT_EQ(shortRow->_minAmount->text(), "From 100<sprite=4 tint=1>");
  EXPECT_EQ(weekRow->_maxAmount->text(), "Up to 100 000<sprite=4 tint=1>");
  const eng::Color normal = shortRow->_minAmount->color();
  // If the two colours were the same, the colour checks in the loop below would prove nothing.
  EXPECT_NE(normal, shortRow->_disabledColor);
  EXPECT_EQ(weekRow->_minAmount->color(), weekRow->_disabledColor);
  EXPECT_FALSE(weekRow->_applyButton->gameObject()->activeSelf());

  struct Step {
    int64_t balance;
    bool shortEnough;
  };
  // The minimum itself is enough: 100 enables the row and 99 does not. Going back to 99 shows that
  // the change works in both directions.
  for (const Step& step : {Step{99, false}, Step{100, true}, Step{99, false}}) {
    SCOPED_TRACE(step.balance);
    // Written straight into the stored response, with no new login reply, so the row has to read
    // the balance itself in the next frame.
    LoginController::LoginResponse.data.balance = step.balance;
    Frames(1);
    EXPECT_EQ(shortRow->_minAmount->color(), step.shortEnough ? normal : shortRow->_disabledColor);
    EXPECT_EQ(shortRow->_applyButton->gameObject()->activeSelf(), step.shortEnough);
  }
}

TEST_F(BankScreensTest, TypesThatArriveAfterTheListClosedMakeNoRows) {
  // The reply is held back until after the list has been closed, and the long run of frames below
  // gives it time to arrive.
  _server.Answer("/depositType/list", ScriptedTransport::Ok(kTypes, kNow, 60));
  MainLayerController::ShowWindow<BankNewDepositHUD>();
  Frames(5);
  MainLayerController::ShowWindow("MainHUD");
  Frames(120);
  // Shows that the list did ask for the types, so the missing rows are not due to a request that
  // was never sent.
  EXPECT_EQ(_server.RequestsTo("/depositType/list").size(), 1u);
  EXPECT_TRUE(eng::GameObject::FindObjectsOfType<BankDepositUnit>().empty());
}

TEST_F(BankScreensTest, TheSliderMaximumShrinksToTheMoneyAndNeverGrowsBack) {
  SetProfile(3000, std::nullopt);
  BankDepositsController::DepositType type{"short", 600, 100, 5000, 5};
  // The type is handed over through the callback, because the pop-up takes its limits from Init.
  PopUpLayerController::ShowWindow<BankDepositAmountPopUp>([type](BankDepositAmountPopUp* popUp) { popUp->Init(type); });
  Frames(60);
  auto* popUp = Find<BankDepositAmountPopUp>();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->_minValue->text(), "100<sprite=28>");
  // The upper limit is the smaller of the type's maximum and the money: 3000 here, not 5000.
  EXPECT_FLOAT_EQ(popUp->_slider->maxValue(), 3000);
  EXPECT_EQ(popUp->_maxValue->text(), "3 000<sprite=28>");
  // The middle of the type's full range, (100 + 5000) / 2 = 2550, and not of the range cut down to
  // the money.
  EXPECT_FLOAT_EQ(popUp->_slider->value(), 2550);
  EXPECT_EQ(popUp->_currentValue->text(), "2 550<sprite=7>");

  struct Step {
    int64_t balance;
    float sliderMax;
    const char* maxLabel;
  };
  // The label and the slider part ways once the money rises: the label shows the balance up to the
  // type's 5000, while the slider keeps the lowest maximum it has had, 2000.
  for (const Step& step : {Step{2000, 2000, "2 000<sprite=28>"}, Step{4000, 2000, "4 000<sprite=28>"},
                           Step{9000, 2000, "5 000<sprite=28>"}}) {
    SCOPED_TRACE(step.balance);
    LoginController::LoginResponse.data.balance = step.balance;
    Frames(1);
    EXPECT_FLOAT_EQ(popUp->_slider->maxValue(), step.sliderMax);
    EXPECT_EQ(popUp->_maxValue->text(), step.maxLabel);
  }
  // One below the type's minimum of 100; the frames that follow give the pop-up time to close.
  LoginController::LoginResponse.data.balance = 99;
  Frames(60);
  EXPECT_EQ(Find<BankDepositAmountPopUp>(), nullptr) << "below the minimum the pop-up closes";
}

TEST_F(BankScreensTest, ApplySendsOneDepositRoundedDownAndOpensTheBankOnSuccess) {
  struct Case {
    const char* name;
    ScriptedTransport::Reply reply;
    bool popUpLeft;
  };
  const std::vector<Case> cases{
      {"refused", ScriptedTransport::Error("Not enough money", 10), true},
      {"opened",
       ScriptedTransport::Ok(test::Profile(R"("balance":2000,"deposits":[{"_id":"d9","term":600,"interest":5,)"
                                           R"("amount":1234,"timestamp":1000,"finish":1600,"finished":false}])"),
                             kNow, 10),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _server.Answer("/deposit/create", c.reply);
    const size_t before = _server.RequestsTo("/deposit/create").size();
    SetProfile(5000, std::nullopt);
    BankDepositsController::DepositType type{"short", 600, 100, 5000, 5};
    PopUpLayerController::ShowWindow<BankDepositAmountPopUp>([type](BankDepositAmountPopUp* popUp) { popUp->Init(type); });
    Frames(60);
    auto* popUp = Find<BankDepositAmountPopUp>();
    ASSERT_NE(popUp, nullptr);
    // A fraction close to the next whole number: rounding to the nearest would send 1235, while
    // the request below must carry 1234.
    popUp->_slider->SetValue(1234.7f);
    ASSERT_TRUE(UiDriver::Click(popUp->_apply->gameObject()));
    EXPECT_FALSE(popUp->_apply->interactable());
    // Called directly, this goes past the disabled button, so the pop-up itself must hold back a
    // second deposit while the first is unanswered.
    popUp->Apply();
    Frames(80);
    const auto sent = _server.RequestsTo("/deposit/create");
    ASSERT_EQ(sent.size(), before + 1);
    // The body is compared as text, so the order of the fields and the whole-number amount are
    // fixed as well.
    EXPECT_EQ(sent.back().body, R"({"token":"secret-token","amount":1234,"depositTypeId":"short"})");
    EXPECT_EQ(Find<BankDepositAmountPopUp>() != nullptr, c.popUpLeft);
    if (c.popUpLeft) {
      EXPECT_TRUE(popUp->_apply->interactable());
      // Closed by hand after a refusal, so the next case does not find this pop-up in place of its
      // own.
      popUp->Hide();
    } else {
      ASSERT_NE(BankMainHUD::Instance.get(), nullptr);
      // The amount comes from the deposit in the reply's profile, so this also shows that the new
      // profile was stored before the bank showed its texts.
      EXPECT_EQ(BankMainHUD::Instance->_depositedValue->text(), "1 234<sprite=4>");
    }
    Frames(60);
  }
}

}  // namespace
