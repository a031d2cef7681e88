// The racket windows with the game's templates against the scripted game server: the gather-intel button by
// the money, the victim rows and their chance words, the fortune wheel's one attempt and one spin, the
// outcome's way back to the rows, and the wheel closing when the attempt breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/account/settings_controller.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/scene3d/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "screens/feature_window_links.h"
#include "screens/fortune_wheel.h"
#include "screens/mafia_dialog.h"
#include "screens/mafia_main_hud.h"
#include "screens/mafia_victim_unit.h"
#include "tests/screens/dialog_fixture.h"

namespace {

using eng::ui::UiDriver;
using test::ScriptedTransport;
using Victim = RacketController::RacketVictim;

// Drives the racket windows from taps and passing frames to what the player reads, with scripted
// replies and counted requests. The fixture sets prices and balance; a window test then opens its
// window through the main layer, lets frames pass for fades, replies and animations, and reads
// labels, buttons and rows. The windows hand the victim list on through the static cache in
// MafiaMainHUD, so tests seed it or compare with it. A check made too few frames after a step
// still sees the state before it.
constexpr int64_t kListPrice = 100;

class RacketScreensTest : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The third value is the list price, the fourth the 200 on the heist button, and the last the
    // percentage behind the mafia's share in a row.
    SettingsController::SettingsResponse.data.racket = {2, 1000, kListPrice, 200, 10, 15};
    LoginController::LoginResponse.data.balance = 5000;
    // The cache is static and outlives a window, so it is emptied before and after each test;
    // otherwise rows of one test could turn up in the next.
    MafiaMainHUD::_cashedInfo.clear();
  }
  void TearDown() override {
    MafiaMainHUD::_cashedInfo.clear();
    DialogTest::TearDown();
  }
  // The racket window as the racket club's marker opens it.
  static MafiaMainHUD* OpenDisabled() {
    MainLayerController::ShowWindow<MafiaMainHUD>([](MafiaMainHUD* window) { window->InitAsDisabled(); });
    Frames(60);
    return Find<MafiaMainHUD>();
  }
  template <class T>
  static T* Find() {
    std::vector<T*> open = eng::GameObject::FindObjectsOfType<T>();
    return open.empty() ? nullptr : open.front();
  }
  static std::vector<std::string> RowNames(const MafiaMainHUD* window) {
    std::vector<std::string> names;
    for (const auto& row : window->SpawnedUnits())
      if (row) names.push_back(row->GetComponent<MafiaVictimUnit>()->_playerName->text());
    return names;
  }
  // The name is pasted in without JSON escaping, so it must hold no quote or backslash. The
  // figures equal those of MakeVictim.
  static std::string VictimJson(const std::string& id, const std::string& name) {
    return R"({"_id":")" + id + R"(","name":")" + name + R"(","balance":12000,"theftAmount":1200,"chance":0.5})";
  }
  static Victim MakeVictim(const std::string& id, const std::string& name) {
    return {id, name, 12000, 1200, 0.5f};
  }
};

TEST_F(RacketScreensTest, GatherIntelOpensAtTheListPriceAndBuysTheListAfterTheRadar) {
  // Balances of 99 and 100 sit on both sides of the price: exactly the price is enough to switch
  // the button on. The second pass leaves its window open, and the purchase below goes on from
  // there.
  for (int64_t balance : {kListPrice - 1, kListPrice}) {
    SCOPED_TRACE(balance);
    LoginController::LoginResponse.data.balance = balance;
    MafiaMainHUD* window = OpenDisabled();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_gatherIntelLabel->text(), "Gather intel 100<sprite=4 tint=1>");
    EXPECT_EQ(window->_gatherIntel->interactable(), balance >= kListPrice);
    EXPECT_TRUE(window->_gatherIntelContent.Rized());
    EXPECT_FALSE(window->_victimsContent.Rized());
  }
  _server.Answer("/racket/list", ScriptedTransport::Ok("[" + VictimJson("v1", "Rich") + "]"));
  MafiaMainHUD* window = Find<MafiaMainHUD>();
  ASSERT_TRUE(UiDriver::Click(window->_gatherIntel->gameObject()));
  EXPECT_FALSE(window->_gatherIntel->interactable());
  EXPECT_TRUE(window->RadarRunning());
  EXPECT_EQ(window->_animator->triggerLog(), std::vector<std::string>{"Radar"});
  Frames(60);
  EXPECT_TRUE(_server.RequestsTo("/racket/list").empty()) << "the list is bought once the radar ran";
  // Counted from the tap, no request is out at frame 60 and exactly one is by frame 210, which
  // leaves room for the radar, the reply and the swap of the two contents.
  Frames(150);
  EXPECT_EQ(_server.RequestsTo("/racket/list").size(), 1u);
  EXPECT_EQ(RowNames(window), std::vector<std::string>{"Rich"});
  EXPECT_TRUE(window->_victimsContent.Rized());
  EXPECT_FALSE(window->_gatherIntelContent.Rized());
}

TEST_F(RacketScreensTest, RowsLeaveThePlayerOutAndTheDimmerShowsOnlyForNoList) {
  struct Case {
    const char* name;
    std::vector<Victim> list;
    std::vector<std::string> rows;
    bool dimmer;
  };
  // The dimmer follows the list as received, not the rows left after filtering: a list holding
  // just the player gives no rows and still no dimmer. The cache, too, keeps the player's own
  // entry.
  const std::vector<Case> cases{
      {"empty", {}, {}, true},
      {"only the player", {MakeVictim("u1", "Corp")}, {}, false},
      {"the player among others", {MakeVictim("v1", "Rich"), MakeVictim("u1", "Corp"), MakeVictim("v2", "Richer")},
       {"Rich", "Richer"}, false},
  };
  MafiaMainHUD* window = OpenDisabled();
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->UpdateInfo(c.list);
    Frames(1);
    EXPECT_EQ(RowNames(window), c.rows);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<MafiaVictimUnit>().size(), c.rows.size()) << "old rows are gone";
    EXPECT_EQ(window->_noVictimsDimmer->activeSelf(), c.dimmer);
    EXPECT_EQ(MafiaMainHUD::_cashedInfo, c.list);
  }
}

TEST_F(RacketScreensTest, ARowShowsTheFiguresWithTheMafiasShareAndAnEscapedName) {
  MafiaMainHUD* window = OpenDisabled();
  // The share is 15 percent of the heist goal, not of the wealth: 1234 gives 185.1, shown as 185.
  window->UpdateInfo({{"v1", "<b>Boss</b>", 12345, 1234, 0.7f}});
  Frames(1);
  ASSERT_EQ(window->SpawnedUnits().size(), 1u);
  auto* row = window->SpawnedUnits().front()->GetComponent<MafiaVictimUnit>();
  // The opening brackets become entities in the raw text, so the name cannot act as markup; the
  // closing brackets stay. What the player reads is the name as typed.
  EXPECT_EQ(row->_playerName->text(), "&lt;b>Boss&lt;/b>");
  EXPECT_EQ(UiDriver::ReadText(row->_playerName->gameObject()), "<b>Boss</b>");
  EXPECT_EQ(row->_wealthValue->text(), "12 345<sprite=4 tint=1>");
  EXPECT_EQ(row->_heistGoalValue->text(), "1 234<sprite=4 tint=1>");
  EXPECT_EQ(row->_mafiaTaxValue->text(), "185<sprite=4 tint=1>");
  EXPECT_EQ(row->_heistButtonlabel->text(), "Heist 200<sprite=4 tint=1>");
  EXPECT_EQ(row->_chanceLabel->text(), "High chance");
  EXPECT_TRUE(row->_heistButton->interactable());
}

TEST_F(RacketScreensTest, TheLastReachedChanceLevelInArrayOrderStays) {
  const MafiaVictimUnit::Chance zero{"zero", eng::Color(1, 0, 0, 1), 0};
  const MafiaVictimUnit::Chance third{"third", eng::Color(0, 1, 0, 1), 0.3f};
  const MafiaVictimUnit::Chance sixth{"sixth", eng::Color(0, 0, 1, 1), 0.6f};
  struct Case {
    std::vector<MafiaVictimUnit::Chance> levels;
    float chance;
    std::string word;
  };
  // The rule is the last level in array order whose threshold the chance has reached, equality
  // included. At 0.45 the rising order ends on "third", while the falling one passes third and
  // ends on "zero". At 0.1 neither 0.3 nor 0.6 is reached, so the label keeps the text it had.
  for (const Case& c : {Case{{zero, third, sixth}, 0.45f, "third"}, Case{{sixth, third, zero}, 0.45f, "zero"},
                        Case{{third, sixth}, 0.1f, "template"}, Case{{zero, third, sixth}, 0.6f, "sixth"}}) {
    SCOPED_TRACE(c.word);
    auto* object = eng::GameObject::Create("Row");
    auto* row = object->AddComponent<MafiaVictimUnit>();
    row->_chanceLabel = eng::GameObject::Create("Label")->AddComponent<eng::ui::Text>();
    row->_chanceImage = eng::GameObject::Create("Dot")->AddComponent<eng::ui::Image>();
    row->_chanceLabel->SetText("template");
    row->_chances = c.levels;
    row->Init({"v1", "Rich", 1, 1, c.chance});
    EXPECT_EQ(row->_chanceLabel->text(), c.word);
    for (const auto& level : c.levels) {
      if (level.name == c.word) {
        EXPECT_EQ(row->_chanceImage->color(), level._color);
      }
    }
  }
}

TEST_F(RacketScreensTest, TheWheelSendsOneAttemptAndSpinsOnce) {
  _server.Answer("/racket/v1/apply", ScriptedTransport::Body(R"({"status":"ok","timestamp":1000})", 20));
  MainLayerController::ShowWindow<FortuneWheel>([](FortuneWheel* wheel) { wheel->Init({"v1", "Rich", 1, 1, 0.5f}); });
  Frames(2);
  FortuneWheel* wheel = Find<FortuneWheel>();
  ASSERT_NE(wheel, nullptr);
  // A second Init two frames after the first must not send another attempt; the request count
  // below stays at one.
  wheel->Init({"v1", "Rich", 1, 1, 0.5f});
  Frames(30);
  EXPECT_EQ(_server.RequestsTo("/racket/v1/apply").size(), 1u);
  ASSERT_TRUE(wheel->Rotating());
  // The wheel already turns for a success, so a call with the opposite outcome must be ignored. If
  // it were taken up, the trigger log would not hold "Success" alone.
  wheel->StartRotation(false, {"v1", "Rich", 1, 1, 0.5f}, std::vector<Victim>{});
  EXPECT_EQ(wheel->_animator->triggerLog(), std::vector<std::string>{"Success"});
}

TEST_F(RacketScreensTest, TheOutcomeDialogLeadsBackToTheCachedRowsOrTheRefusalsRows) {
  struct Case {
    const char* name;
    ScriptedTransport::Reply reply;
    const char* dialogLabel;
    std::vector<std::string> rows;
  };
  // After a success the rows come from the cache, filled when the window got its two victims.
  // After a refusal the userList inside the error replaces them, which leaves "Other". Both
  // dialogs show 1 200, the theft amount of the tapped victim.
  const std::vector<Case> cases{
      {"success", ScriptedTransport::Body(R"({"status":"ok","timestamp":1000})"), "A clean job", {"Rich", "Richer"}},
      {"refusal",
       ScriptedTransport::Body(R"({"status":"error","error":{"code":"racketFailed","userList":[)" +
                               VictimJson("v3", "Other") + "]},\"timestamp\":1000}"),
       "The job failed", {"Other"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _server.Answer("/racket/v1/apply", c.reply);
    MafiaMainHUD* window = OpenDisabled();
    window->InitAsActive(std::optional<std::vector<Victim>>({MakeVictim("v1", "Rich"), MakeVictim("v2", "Richer")}));
    Frames(60);
    auto* row = window->SpawnedUnits().front()->GetComponent<MafiaVictimUnit>();
    ASSERT_TRUE(UiDriver::Click(row->_heistButton->gameObject()));
    Frames(60);
    ASSERT_NE(Find<FortuneWheel>(), nullptr);
    // The wheel takes the racket window's place, so the old pointer must not be used from here on;
    // the window is looked up again after the dialog.
    EXPECT_EQ(Find<MafiaMainHUD>(), nullptr);
    Frames(240);  // the spin
    EXPECT_EQ(Find<FortuneWheel>(), nullptr);
    ASSERT_TRUE(BankDialog::Instance);
    EXPECT_EQ(BankDialog::Instance->_label->text(), c.dialogLabel);
    EXPECT_EQ(BankDialog::Instance->_amountOfLossValue->text(), "1 200<sprite=7>");
    ASSERT_TRUE(UiDriver::Click(BankDialog::Instance->GetOkButton()->gameObject()));
    Frames(60);
    window = Find<MafiaMainHUD>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(RowNames(window), c.rows);
    EXPECT_TRUE(window->_victimsContent.Rized());
  }
}

TEST_F(RacketScreensTest, ABrokenAttemptClosesTheWheelAndBringsTheRowsBack) {
  for (const ScriptedTransport::Reply& reply :
       {ScriptedTransport::NoResponse(), ScriptedTransport::Body("<html>bad gateway</html>")}) {
    SCOPED_TRACE(reply.text);
    _server.Answer("/racket/v1/apply", reply);
    // The wheel is opened directly, without a racket window to fill the cache first, so the rows
    // expected afterwards are seeded by hand.
    MafiaMainHUD::_cashedInfo = {MakeVictim("v1", "Rich")};
    MainLayerController::ShowWindow<FortuneWheel>([](FortuneWheel* wheel) { wheel->Init(MakeVictim("v1", "Rich")); });
    Frames(90);
    EXPECT_EQ(Find<FortuneWheel>(), nullptr);
    MafiaMainHUD* window = Find<MafiaMainHUD>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(RowNames(window), std::vector<std::string>{"Rich"});
    PopUpLayerController::HideAllPopUps();  // the pipeline's dialog
    Frames(60);
  }
}

TEST_F(RacketScreensTest, AListThatArrivesAfterTheWindowClosedMakesNoRows) {
  _server.Answer("/racket/list", ScriptedTransport::Ok("[" + VictimJson("v1", "Rich") + "]", 1000, 60));
  MafiaMainHUD* window = OpenDisabled();
  window->InitAsActive(false);
  // Two frames let the list request go out before the window closes; its reply takes 60 frames and
  // finds the window gone. The request count below proves that the rows are not missing merely
  // because nothing was asked.
  Frames(2);
  MainLayerController::ShowWindow("MainHUD");
  Frames(120);
  EXPECT_EQ(_server.RequestsTo("/racket/list").size(), 1u);
  EXPECT_EQ(Find<MafiaMainHUD>(), nullptr);
  EXPECT_TRUE(eng::GameObject::FindObjectsOfType<MafiaVictimUnit>().empty());
}

}  // namespace
