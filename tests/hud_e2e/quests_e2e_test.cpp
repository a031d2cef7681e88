// The daily quests against the local game server, driven through the interface: a level-2 player's HUD opens
// the quest window with three cards, a building he orders in the store completes the building quest, whose
// reward the server credits once, and a paid reroll costs 500; the server refuses top-ups beyond its rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "app/templates/reference_layout.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "core/net/status.h"
#include "core/services/push_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/screen_fit.h"
#include "core/ui/custom_scrooller.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_controller.h"
#include "game/web_socket_controller.h"
#include "hud/building_hud_unit.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "hud/map_input_links.h"
#include "screens/pop_up_level_up.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/scene_builder.h"
#include "tutorial/daily_quest_controller.h"
#include "tutorial/quest_unit.h"
#include "tutorial/second_quest_ui.h"
#include "world/build_point.h"
#include "world/builder.h"
#include "world/city_hud.h"
#include "world/house_cell.h"

namespace {
using eng::ui::UiDriver;
using QuestType = AbstractQuest::QuestType;

using TopUpReply = RequestController::Reply<Status::SimpleStatus>;

// A top-up as any caller may send it.
eng::Task SendTopUp(std::string userId, int64_t amount, TopUpReply* reply) {
  LoginController::AddBalanceRequest request{RequestController::Token(), std::move(userId), amount};
  co_await RequestController::Post(LoginController::AddBalancePath(), std::move(request), *reply);
}

class QuestsE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    eng::Input::Install();
    test::PrepareDevice("quests-device-");
    eng::render::ScreenFit::SetReferenceSize(kReferenceLayout);
    PushManager::StartStandIn();
    MapInputLinks::Install();
    test::SceneBuilder()
        .Camera({.position = eng::Vector3{60, 95, -70}, .fieldOfView = 50, .pixelSize = {{540, 960}}})
        .Network({.startUp = true, .realtime = true})
        .Tutorials()
        .City()
        .CityView()
        .Load();
  }
  void TearDown() override {
    CityHud::Install(nullptr);
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    GameServerTest::TearDown();
    eng::render::ScreenFit::SetReferenceSize({});
    test::ForgetDevice();
  }

  static SecondQuestUI* OpenQuests() {
    eng::render::ScreenFit::Apply(540, 960);
    if (!UiDriver::Click(MainMainHUD::Instance->GetQuestsButton()->gameObject())) return nullptr;
    RunUntil([] { return false; }, std::chrono::milliseconds(300));
    return SecondQuestUI::Instance.get();
  }
  static void BackToHud(SecondQuestUI* window) {
    UiDriver::Click(window->_backButton->gameObject());
    RunUntil([] { return static_cast<bool>(MainMainHUD::Instance); });
  }
  // Orders a farm on the free plot under the store's ghost, as the building store's buy button does.
  static bool BuildAFarm() {
    eng::render::ScreenFit::Apply(540, 960);
    if (!UiDriver::Click(MainMainHUD::Instance->GetBuildButton()->gameObject()) || !MainBuildingHUD::Instance)
      return false;
    eng::render::ScreenFit::Apply(540, 960);
    MainBuildingHUD* store = MainBuildingHUD::Instance.get();
    const auto units = store->ActualUnits();
    size_t index = 0;
    while (index < units.size() && units[index]->GetCatalogItem()._id.Text() != "farm") ++index;
    if (index == units.size()) return false;
    BuildingHUDUnit* farm = units[index];
    store->_scrolRect->SetHorizontalNormalizedPosition(static_cast<float>(index) / static_cast<float>(units.size() - 1));
    if (!RunUntil([store, farm] { return store->GetCurrentBuildUnit() == farm && farm->GetBuyButton()->interactable(); },
                  std::chrono::seconds(15)))
      return false;
    return UiDriver::Click(farm->GetBuyButton()->gameObject());
  }

  eng::TempDataDir _dataDir;
  std::deque<int> _draws;
};

TEST_F(QuestsE2E, ABuildingQuestPaysItsRewardOnceAndAPaidRerollCostsFiveHundred) {
  // The day's first draws give a building quest, a demolition quest and a production quest, the rerolls
  // two sale quests after.
  ASSERT_TRUE(DailyQuestController::Instance);
  _draws = {0, 1, 2, 4, 5};
  DailyQuestController::Instance->SetRandom([this](int min, int) {
    if (_draws.empty()) return min;
    const int value = _draws.front();
    _draws.pop_front();
    return value;
  });
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                    WebSocketController::Instance->IsConnected(); },
                       std::chrono::seconds(30)));
  // A new player's onboarding starts first: he skips it.
  eng::GameObject* skip = nullptr;
  ASSERT_TRUE(RunUntil([&skip] {
    skip = eng::GameObject::Find("SkipTutorial");
    return skip && skip->activeInHierarchy();
  }));
  RunUntil([] { return false; }, std::chrono::milliseconds(500));  // past the intro's fade-in
  ASSERT_TRUE(UiDriver::Click(skip));
  ASSERT_TRUE(RunUntil([skip] { return !skip->activeInHierarchy(); }));
  // The skip's save is answered with the whole profile: the grant follows the stored save, so that its reply
  // does not take the granted figures back.
  const std::string me = LoginController::GetUserId();
  ASSERT_TRUE(RunUntil([] {
    const std::vector<std::string> paths = Server().RequestPaths();
    return std::find(paths.begin(), paths.end(), "/user/edit") != paths.end();
  }));
  RunUntil([] { return false; }, std::chrono::milliseconds(1000));  // the save's reply reaches the client
  Server().Control("/_control/players/grant", {{"userId", me}, {"level", 2}, {"balance", 5000}});
  ASSERT_TRUE(RunUntil([] { return LoginController::LoginResponse.data.level == 2 && LoginController::GetMoney() == 5000; }));
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance->GetQuestsButton()->gameObject()->activeInHierarchy(); }));
  // He closes the level-up card.
  PopUpLevelUp* levelUp = nullptr;
  ASSERT_TRUE(RunUntil([&levelUp] { return AbstractWindow::GetWindowByType(levelUp); }));
  RunUntil([] { return false; }, std::chrono::milliseconds(500));
  ASSERT_TRUE(UiDriver::Click(levelUp->_hideButton->gameObject()));
  ASSERT_TRUE(RunUntil([] { return !AbstractWindow::ContainsType<PopUpLevelUp>(); }));
  RunUntil([] { return false; }, std::chrono::milliseconds(1000));  // past its fade-out

  SecondQuestUI* window = OpenQuests();
  ASSERT_TRUE(window);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->GetUnit(i)) << i;
  EXPECT_FALSE(window->GetUnit(3));
  auto* slots = DailyQuestController::GetAbstractQuests();
  ASSERT_EQ((*slots)[0]->ActualQuestType, QuestType::Building);
  EXPECT_EQ(window->GetUnit(0)->_countTextArea->text(), "0/1");
  EXPECT_EQ(window->GetUnit(0)->_rewardTextArea->text(), "4000<sprite=28>");
  EXPECT_FALSE(window->GetUnit(0)->_getRewardButton->gameObject()->activeInHierarchy());
  BackToHud(window);
  EXPECT_FALSE(MainMainHUD::Instance->_questsCta->activeInHierarchy());

  // The farm he orders completes the building quest: the HUD's badge shows.
  ASSERT_TRUE(BuildAFarm());
  ASSERT_TRUE(RunUntil([] { return BuildsController::OnlyMyBuilds.Size() == 1 && MainMainHUD::Instance; },
                       std::chrono::seconds(15)));
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance->_questsCta->activeInHierarchy(); }));
  const int64_t beforeReward = [] {
    RunUntil([] { return false; }, std::chrono::milliseconds(500));  // the purchase's balance push
    return LoginController::GetMoney();
  }();

  window = OpenQuests();
  ASSERT_TRUE(window);
  QuestUnit* card = window->GetUnit(0);
  ASSERT_TRUE(card->_getRewardButton->gameObject()->activeInHierarchy());
  ASSERT_TRUE(UiDriver::Click(card->_getRewardButton->gameObject()));
  ASSERT_TRUE(RunUntil([beforeReward] { return LoginController::GetMoney() == beforeReward + 4000; }));
  EXPECT_FALSE(card->_getRewardButton->gameObject()->activeInHierarchy());
  EXPECT_TRUE((*slots)[0]->Awarded);
  EXPECT_EQ(DailyQuestController::Instance->GetMainQuest().QuestCount, 1);
  RunUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(LoginController::GetMoney(), beforeReward + 4000);  // once

  // The demolition quest's first reroll is free; its successor's costs 500.
  ASSERT_TRUE(UiDriver::Click(window->GetUnit(1)->_refreshButton->gameObject()));
  RunUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(LoginController::GetMoney(), beforeReward + 4000);
  ASSERT_EQ((*slots)[1]->ActualQuestType, QuestType::PerkSell);
  ASSERT_TRUE(window->GetUnit(1)->_donateRefreshes[0]->activeInHierarchy());
  ASSERT_TRUE(UiDriver::Click(window->GetUnit(1)->_refreshButton->gameObject()));
  ASSERT_TRUE(RunUntil([beforeReward] { return LoginController::GetMoney() == beforeReward + 3500; }));
  EXPECT_EQ((*slots)[1]->ActualQuestType, QuestType::AllianceCreate);
  EXPECT_EQ((*slots)[1]->RerollTimes, 2);

  // The server credits no other player and nothing above 5000 × level.
  struct Case {
    std::string userId;
    int64_t amount;
    const char* error;
  } refused[] = {{"someone-else", 10, "own account"}, {me, 10001, "at most 10000 at level 2"}};
  for (const Case& c : refused) {
    eng::LogCapture log;
    TopUpReply reply;
    NetworkController::StartProcess(SendTopUp(c.userId, c.amount, &reply));
    ASSERT_TRUE(RunUntil([&reply] { return reply.verdict != RequestController::Verdict::NoConnection; }));
    EXPECT_EQ(reply.verdict, RequestController::Verdict::Failed) << c.error;
    EXPECT_TRUE(log.Contains(c.error)) << c.error;
  }
  RunUntil([] { return false; }, std::chrono::milliseconds(500));
  EXPECT_EQ(LoginController::GetMoney(), beforeReward + 3500);
}

}  // namespace
