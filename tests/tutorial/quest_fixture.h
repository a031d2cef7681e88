#pragma once
// The quest keeper and the quest window against the scripted game server: a network scene, the built-in
// texts and templates, a fresh preferences folder, a signed-in player of a given level, and a keeper whose
// draws and clock the test gives.
#include <ctime>
#include <deque>
#include <memory>
#include <string>

#include "core/account/login_controller.h"
#include "core/ui/abstract_window.h"
#include "core/ui/layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/json/json_read.h"
#include "engine/prefs/player_prefs.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/scripted_transport.h"
#include "tests/support/ui_fixture.h"
#include "tutorial/daily_quest_controller.h"

namespace test {

class QuestTest : public eng::testing::UiTest {
 protected:
  static constexpr std::time_t kNow = 1800000000;

  void SetUp() override {
    UiTest::SetUp();
    eng::Settings::Set("server.api", "https://game.test");
    PrepareClient();
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    LoadNetworkScene();
    SetLevel(2);
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.token = "secret-token";
    LoginController::LoginResponse.data.balance = 5000;  // the HUD's show brings no survival offer
    _server.Answer("/user/topup", ScriptedTransport::Body(R"({"status":"ok","timestamp":1})"));
  }
  void TearDown() override {
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    UiTest::TearDown();
    eng::Settings::Unset("server.api");
  }

  static void SetLevel(int level) { LoginController::LoginResponse.data.level = level; }

  // A keeper on a new object, enabled once its draws and clock are the test's: the draws take the given
  // values in order (a value outside the asked range gives its lowest), then the lowest.
  DailyQuestController* MakeKeeper() {
    eng::GameObject* object = eng::GameObject::Create("Quests");
    object->SetActive(false);
    auto* keeper = object->AddComponent<DailyQuestController>();
    keeper->SetRandom([this](int min, int max) {
      if (draws.empty()) return min;
      int value = draws.front();
      draws.pop_front();
      return value < min || value >= max ? min : value;
    });
    keeper->SetClock([this] { return now; });
    object->SetActive(true);
    return keeper;
  }
  // The keeper of the scene is replaced by a new one that loads what the old one saved.
  DailyQuestController* Reload(DailyQuestController* keeper) {
    keeper->SetEnabled(false);
    eng::Destroy(keeper->gameObject());
    Frames(1);
    return MakeKeeper();
  }

  static AbstractQuest* Slot(size_t index) {
    auto* slots = DailyQuestController::GetAbstractQuests();
    return slots && index < slots->size() ? (*slots)[index].get() : nullptr;
  }
  static int KindOf(size_t index) {
    AbstractQuest* quest = Slot(index);
    return quest ? static_cast<int>(quest->ActualQuestType) : -1;
  }
  // The amounts of the top-ups sent so far.
  std::vector<int64_t> TopUps() const {
    std::vector<int64_t> amounts;
    for (const auto& sent : _server.RequestsTo("/user/topup"))
      amounts.push_back(eng::json::Parse(sent.body).value_or(nullptr).value("amount", int64_t{0}));
    return amounts;
  }

  eng::TempDataDir _dataDir;
  ScriptedTransport _server;
  std::deque<int> draws;
  std::time_t now = kNow;
};

}  // namespace test
