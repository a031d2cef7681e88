// The small HUD widgets: the money counter's change effect, the tenant counter, the next-level unlocks and
// the new-day ticker (against the scripted game server).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/templates/hud_widgets_template.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "game/builds_controller.h"
#include "hud/dwellers_hud.h"
#include "hud/level_act_display.h"
#include "hud/money_display.h"
#include "hud/new_day_running_string.h"
#include "hud/next_level_unlocks_display.h"
#include "tests/account/account_fixture.h"
#include "tests/support/client_preparation.h"
#include "tests/support/ui_fixture.h"
#include "world/time_of_day.h"

namespace {
using eng::ui::UiNode;

// Tests small HUD widgets: Spawn wraps a build function in a template, instantiates it and returns
// the widget found below the root. Data then comes in from static places, such as the login
// response or BuildsController::OnlyMyBuilds, or from a scripted server, and the tests read back
// the shown text. Stepping frames by hand plays the animations, so a test can look at them
// halfway. Static state survives a test, so values such as the last shown money and the stored
// buildings are reset around each one.
template <class T>
T* Spawn(std::function<void(UiNode)> build) {
  eng::GameObject* root = eng::Instantiate(eng::ui::UiTemplate("Probe", std::move(build)));
  return root->GetComponentInChildren<T>(true);
}

// Changes only the balance in a copy of the current data and hands it to the setter. A plain
// assignment, as in SetUp, is enough before a counter exists; a live counter starts its effect
// from the setter.
void SetBalance(int64_t balance) {
  LoginController::Response::Data data = LoginController::LoginResponse.data;
  data.balance = balance;
  LoginController::SetLoginResponseDataTokenProtect(data);
}

class MoneyDisplayTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    test::PrepareClient();
    LoginController::LoginResponse.data.balance = 1000;
    // -1 stands for no amount shown yet: the first counter then takes the balance over without an
    // effect. The field is static, so an amount left by one test would make the next one count.
    MoneyDisplay::_lastMoney = -1;
  }
  void TearDown() override {
    MoneyDisplay::_lastMoney = -1;
    UiTest::TearDown();
  }
  static MoneyDisplay* Counter() {
    return Spawn<MoneyDisplay>([](UiNode root) {
      auto* display = root.Add<MoneyDisplay>();
      display->_moneyText = root.Child("Text").AddText("", 48);
      SetMoneyEffect(display);
    });
  }
  static std::string Shown(MoneyDisplay* d) { return d->_moneyText->text(); }
  // The floating label is an object of its own that is gone once the change has played, hence the
  // answer none.
  static std::string Floating(MoneyDisplay* d) {
    return d->_floatingDeltaInstance ? d->_floatingDeltaInstance->GetComponentInChildren<eng::ui::Text>()->text() : "none";
  }
};

TEST_F(MoneyDisplayTest, AChangeCountsUpInTheAddColourAndASecondOneRestartsFromTheAmountBefore) {
  MoneyDisplay* counter = Counter();
  const eng::Color rest = counter->_moneyText->color();
  EXPECT_EQ(Shown(counter), "<sprite=4> 1 000");
  EXPECT_EQ(MoneyDisplay::_lastMoney, 1000);

  SetBalance(1250);
  EXPECT_EQ(Shown(counter), "<sprite=4> 1 000");
  EXPECT_EQ(Floating(counter), "+250");
  Frames(12, 0.01);  // 0.12 s in: counted part of the way, tinted green, pulsing
  const std::string partWay = Shown(counter);
  EXPECT_NE(partWay, "<sprite=4> 1 000");
  EXPECT_NE(partWay, "<sprite=4> 1 250");
  EXPECT_GT(counter->_moneyText->color().g, counter->_moneyText->color().r);
  EXPECT_GT(counter->_moneyText->transform()->localScale().x, 1);

  // The second change arrives while the first is still running. The last settled amount is still
  // 1000, so the label reads 1100 - 1000 = +100 and not the -150 that counting from 1250 would
  // give.
  SetBalance(1100);
  EXPECT_EQ(Shown(counter), "<sprite=4> 1 000") << "the first effect's sync never ran";
  EXPECT_EQ(Floating(counter), "+100");
  Frames(60, 0.01);
  EXPECT_EQ(Shown(counter), "<sprite=4> 1 100");
  EXPECT_EQ(MoneyDisplay::_lastMoney, 1100);
  EXPECT_EQ(counter->_moneyText->color(), rest);
  EXPECT_FLOAT_EQ(counter->_moneyText->transform()->localScale().x, 1);
  EXPECT_EQ(Floating(counter), "none");
}

TEST_F(MoneyDisplayTest, ADeltaOfZeroPlaysInTheRemoveColourWithAFloatingZero) {
  MoneyDisplay* counter = Counter();
  // Called without a change of balance, so the delta is 1000 - 1000 = 0. Zero gets no sign and
  // falls on the remove side, which is why red outweighs green below.
  counter->StartChangeMoneyEffect();
  EXPECT_EQ(Floating(counter), "0");
  Frames(20, 0.01);
  EXPECT_GT(counter->_moneyText->color().r, counter->_moneyText->color().g);
  EXPECT_EQ(Shown(counter), "<sprite=4> 1 000");
}

TEST_F(MoneyDisplayTest, ACounterEnabledAfterAChangeCountsFromTheAmountLastShown) {
  MoneyDisplay* first = Counter();
  // The last amount is static and survives the destroyed counter, and a change with no counter
  // alive leaves it at 1000. The frame in between lets the destruction finish before the next
  // counter is built.
  eng::Destroy(first->gameObject());
  Frames(1);
  SetBalance(1300);
  MoneyDisplay* second = Counter();
  EXPECT_EQ(Shown(second), "<sprite=4> 1 000");
  Frames(60, 0.01);
  EXPECT_EQ(Shown(second), "<sprite=4> 1 300");
  EXPECT_EQ(MoneyDisplay::_lastMoney, 1300);
}

class DwellersHudTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BuildsController::OnlyMyBuilds.Clear();
  }
  void TearDown() override {
    BuildsController::OnlyMyBuilds.Clear();
    UiTest::TearDown();
  }
  static void Store(const std::string& id, const char* category, int active) {
    BuildsController::Build build;
    build._id = id;
    if (category) build.dwellers.category = std::string(category);
    build.dwellers.totalActive = active;
    BuildsController::OnlyMyBuilds.Store(id, build);
  }
};

TEST_F(DwellersHudTest, CountsTheOwnBuildingsTenantsByRoleAndFollowsChanges) {
  Store("b1", "trainees", 5);
  Store("b2", "employee", 3);
  Store("b3", "customers", 2);
  Store("b4", nullptr, 1);
  DwellersHUD* hud = Spawn<DwellersHUD>([](UiNode root) { BuildDwellersHud(root); });
  auto texts = [hud] {
    return std::vector<std::string>{hud->_totalDwellersTextArea->text(), hud->_citizenDwellersTextArea->text(),
                                    hud->_workerDwellersTextArea->text(), hud->_customerDwellersTextArea->text()};
  };
  // The total is 5 + 3 + 2 + 1 = 11. The building without a category is counted with the
  // customers, giving 2 + 1 = 3.
  EXPECT_EQ(texts(), (std::vector<std::string>{"<sprite=0> 11", "<sprite=1> 5", "<sprite=2> 3", "<sprite=3> 3"}));
  Store("b2", "employee", 10);
  // After the event the display adds up afresh: 5 + 10 + 2 + 1 = 18.
  BuildsController::OnBuildChanged.Raise("b2");
  EXPECT_EQ(texts()[0], "<sprite=0> 18");
  EXPECT_EQ(texts()[2], "<sprite=2> 10");

  EXPECT_FALSE(hud->_citizensGO->activeSelf()) << "folded at first";
  hud->ChangeExpand();
  for (auto* row : {hud->_citizensGO.get(), hud->_workersGO.get(), hud->_customersGO.get(), hud->_separatorGO.get()})
    EXPECT_TRUE(row->activeSelf());
  hud->ChangeExpand();
  EXPECT_FALSE(hud->_separatorGO->activeSelf());
}

class NextLevelUnlocksTest : public eng::testing::UiTest {};

TEST_F(NextLevelUnlocksTest, ListTheEntryOfTheLevelOrTheNextOne) {
  LevelActsList acts;
  // The list is indexed by level and ends at 5. Level 4 with next set reads entry 5, without it
  // entry 4; level 5 with next would need entry 6 and gets no rows, as do the negative level and
  // the empty entry 2.
  acts._manyLevelActInfos.resize(6);
  acts._manyLevelActInfos[4]._levelActInfos = {{"Rating board", "a"}};
  acts._manyLevelActInfos[5]._levelActInfos = {{"Land rent", "b"}, {"Raids", "c"}};
  struct Case {
    int level;
    bool next;
    std::vector<std::string> rows;
  } cases[] = {{4, true, {"Land rent", "Raids"}}, {4, false, {"Rating board"}}, {5, true, {}}, {-1, false, {}}, {2, false, {}}};
  for (const Case& c : cases) {
    LoginController::LoginResponse.data.level = c.level;
    NextLevelUnlocksDisplay* display = Spawn<NextLevelUnlocksDisplay>([&](UiNode root) {
      BuildLevelUnlocks(root, c.next)->_levelActsList = acts;
    });
    display->UpdateActsWindow();  // refilled: the rows of the first fill are gone
    std::vector<std::string> rows;
    for (const auto& row : display->_spawnedDisplays) rows.push_back(row->_label->text());
    EXPECT_EQ(rows, c.rows) << c.level << (c.next ? " next" : "");
    eng::Destroy(display->gameObject());
  }
  // The login response is static and this fixture has no clean-up of its own, so the last level is
  // wiped here.
  LoginController::LoginResponse = {};
}

// The ticker against the scripted server: summaries and board replies, then the run of the band.
class TickerTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    // The login finds the own place on the board, the token goes into the request body and the
    // region into the path of the board request. They are set before the ticker is built.
    LoginController::LoginResponse.data.login = "me-login";
    LoginController::LoginResponse.data.token = "secret-token";
    LoginController::LoginResponse.data.regionId = "r1";
    _ticker = Spawn<NewDayRunningString>([](UiNode root) { BuildNewDayTicker(root); });
  }
  // Two entries, of which the second is the day reported: the ticker must take its figures from
  // there and not the 5 of the first.
  static std::string Days(int yesterdayTotal) {
    return R"([{"total":5},{"total":)" + std::to_string(yesterdayTotal) + R"(,"perksell":7,"dwellersrentIncome":9}])";
  }
  // The own login, when present, is the second entry, which makes the place 2.
  static std::string Board(bool withMe) {
    return std::string(R"({"users":[{"user":"rival"},)") + (withMe ? R"({"user":"me-login"})" : R"({"user":"other"})") +
           R"(],"nextCalc":0})";
  }
  bool BandShown() const { return _ticker->_stringContainer->gameObject()->activeSelf(); }
  NewDayRunningString* _ticker = nullptr;
};

TEST_F(TickerTest, ANewDayRunsTheBandWithTheDayBeforesFigures) {
  // A loss carries its own minus; zero counts as a gain and gets a plus.
  struct Case {
    int total;
    const char* revenue;
  } cases[] = {{-3000, "-3000"}, {1500, "+1500"}, {0, "+0"}};
  EXPECT_FALSE(BandShown());
  for (const Case& c : cases) {
    _server.Answer("/user/summarize", test::ScriptedTransport::Ok(Days(c.total)));
    _server.Answer("/region/r1/topUsers", test::ScriptedTransport::Ok(Board(true)));
    TimeOfDay::OnNewDayRize.Raise();
    Frames(4);
    EXPECT_TRUE(BandShown());
    EXPECT_EQ(_ticker->_stringText->text(), std::string("Total Revenue: ") + c.revenue +
                                               "<sprite=4> Selling products: 7<sprite=4> Dwellers: 9 Forpes Rating: 2");
    Frames(20 * 60);
    EXPECT_FALSE(BandShown());
    EXPECT_EQ(_ticker->_stringContainer->sizeDelta(), (eng::Vector2{0, 0}));
  }
  EXPECT_EQ(_server.RequestsTo("/user/summarize").back().body, R"({"token":"secret-token","days":2})");
}

TEST_F(TickerTest, TheBandOpensWidensScrollsAndCloses) {
  _server.Answer("/user/summarize", test::ScriptedTransport::Ok(Days(10)));
  _server.Answer("/region/r1/topUsers", test::ScriptedTransport::Ok(Board(true)));
  const eng::Vector2 rest = _ticker->_stringDefaultScale;
  TimeOfDay::OnNewDayRize.Raise();
  Frames(2);  // replies in, the animation starts
  Frames(60, 1.0 / 60);  // 1 s: open and widen done
  EXPECT_FLOAT_EQ(_ticker->_stringContainer->sizeDelta().x, _ticker->_containerActiveLength);
  EXPECT_FLOAT_EQ(_ticker->_stringContainer->sizeDelta().y, rest.y);
  Frames(8 * 60 + 30);  // scrolled to the end
  auto* text = dynamic_cast<eng::ui::RectTransform*>(_ticker->_stringText->transform());
  // The text travels left by _symbolScale for each character, so a longer text scrolls further.
  EXPECT_FLOAT_EQ(text->anchoredPosition().x, -_ticker->_symbolScale * static_cast<float>(_ticker->Text().size()));
}

TEST_F(TickerTest, AFailedCallIsTriedAgainAndTooFewDaysRunNothing) {
  // Answers are used up in order for each path: the first attempt meets an error on both calls,
  // the retry gets both replies.
  _server.Answer("/user/summarize", test::ScriptedTransport::Error("busy"));
  _server.Answer("/user/summarize", test::ScriptedTransport::Ok(Days(20)));
  _server.Answer("/region/r1/topUsers", test::ScriptedTransport::Error("busy"));
  _server.Answer("/region/r1/topUsers", test::ScriptedTransport::Ok(Board(true)));
  TimeOfDay::OnNewDayRize.Raise();
  Frames(10);
  EXPECT_FALSE(BandShown());
  Frames(static_cast<int>(NewDayRunningString::kRetrySeconds * 60) + 10);
  EXPECT_TRUE(BandShown());
  EXPECT_EQ(_ticker->forpes, 2);
  Frames(20 * 60);

  // Off the board: the place stays; one summary only: no run that day.
  _server.Answer("/user/summarize", test::ScriptedTransport::Ok(R"([{"total":5}])"));
  _server.Answer("/region/r1/topUsers", test::ScriptedTransport::Ok(Board(false)));
  TimeOfDay::OnNewDayRize.Raise();
  Frames(60 * 10);
  EXPECT_FALSE(BandShown());
  EXPECT_EQ(_ticker->forpes, 2);
  // A single entry is a valid reply and is not asked for again, so the three requests are the
  // failed one, its retry and the one of the second day.
  EXPECT_EQ(_server.RequestsTo("/user/summarize").size(), 3u);
}

}  // namespace
