// The building screens against the local game server: the own-building screen shows the server's values, a
// produced line's price changes through the sale-price pop-up and comes back in the pushed record, demolition
// asks and then the building goes, and another player's building shows its owner's name.
#include <gtest/gtest.h>

#include <random>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/account/start_up_sequence.h"
#include "core/net/network_response_queue.h"
#include "core/net/web_socket_controller.h"
#include "core/services/push_manager.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_controller.h"
#include "hud/main_main_hud.h"
#include "hud/main_neighbour_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/map_input_links.h"
#include "hud/perking_hud_perk_unit.h"
#include "hud/pop_up_custom_perk_price.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/game_server_fixture.h"
#include "world/build_point.h"
#include "world/city_hooks.h"
#include "world/city_layout.h"

namespace {
using eng::ui::UiDriver;

class BuildingScreensE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    eng::ui::Screen::SetSize(1080, 1920);
    eng::Settings::Set("device.id", "screens-device-" + std::to_string(std::random_device()()));
    test::PrepareClient();
    PushManager::StartStandIn();
    eng::PlayerPrefs::SetInt("PPAccess", 1);
    NetworkController::InitProcess = StartUpSequence::Run;
    eng::Engine::SetScene([] {
      auto* network = eng::GameObject::Create("Network");
      network->AddComponent<NetworkResponseQueue>();
      network->AddComponent<NetworkController>();
      network->AddComponent<WebSocketController>();
      CityLayout::RegisterTemplates();
      CityLayout::Build();
    });
    eng::Engine::LoadScene();
    ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                      WebSocketController::Instance->IsConnected(); },
                         std::chrono::seconds(30)));
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);
  }
  void TearDown() override {
    PushManager::IsReady = false;
    PushManager::Token.reset();
    BuildsController::GameStarted();
    BuildPoint::ClearRegistries();
    GameServerTest::TearDown();
    eng::Settings::Unset("device.id");
    NetworkController::InitProcess = nullptr;
  }

  // A started farm of owner made on the server; its id once the pushed record stands on its point.
  std::string PlaceFarm(const std::string& owner, int y, bool onPoint = true) {
    eng::json::Document body{{"owner", owner}, {"typeId", "farm"}, {"position", {{"x", 1}, {"y", y}}},
                             {"producedCount", 4}};
    auto reply = Server().Control("/_control/builds", body);
    EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
    std::string id = reply["data"].value("_id", std::string());
    EXPECT_TRUE(RunUntil([id, onPoint] {
      return onPoint ? BuildPoint::GetBuildPointByBuildInstanceId(id) != nullptr : BuildsController::AllBuilds.Find(id) != nullptr;
    }));
    return id;
  }
  static bool PressDialog(const std::string& label) {
    for (YesNoDialog* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>())
      for (const YesNoDialog::ActionButton* slot : {&dialog->_yesButton, &dialog->_noButton, &dialog->_okButton})
        if (slot->GetButton() && slot->GetButton()->gameObject()->activeInHierarchy() && slot->_labelTextArea &&
            slot->_labelTextArea->text() == label)
          return UiDriver::Click(slot->GetButton()->gameObject());
    return false;
  }
  // Opens the own-building screen the way the map input does.
  static MainPerkingHUD* OpenOwn(const std::string& id) {
    BuildPoint::SelectedBuildedBuild = BuildPoint::GetBuildPointByBuildInstanceId(id);
    MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
    RunUntil([] { return MainPerkingHUD::Instance != nullptr; });
    for (int i = 0; i < 30; ++i) eng::Engine::Frame(1.0 / 60);  // past the show animation
    return MainPerkingHUD::Instance.get();
  }

  eng::TempDataDir _dataDir;
};

TEST_F(BuildingScreensE2E, TheOwnScreenShowsTheServersValuesAndAPriceChangeComesBackPushed) {
  const std::string id = PlaceFarm(LoginController::GetUserId(), 2);
  MainPerkingHUD* screen = OpenOwn(id);
  ASSERT_NE(screen, nullptr);
  const BuildsController::Build record = *BuildsController::AllBuilds.Find(id);
  EXPECT_EQ(screen->GetMailHUD()._buildNameTextArea->text(), "Farm");
  EXPECT_EQ(screen->GetMailHUD()._currentDwellers->text(), std::to_string(std::max(0, record.dwellers.totalActive)));
  EXPECT_EQ(screen->GetMailHUD()._nextLevelValue->text(), std::to_string(record.level + 1));
  ASSERT_EQ(screen->GetAllPerks().size(), record.perksProduce.positive.size() + record.perksProduce.negative.size());

  const BuildsController::Positive line = record.perksProduce.positive.front();
  LoginController::LoginResponse.data.level = 30;  // past the custom-price level
  ASSERT_TRUE(UiDriver::Click(screen->GetAllPerks().front()->GetPerkButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return PopUpCustomPerkPrice::Instance != nullptr; }));
  for (int i = 0; i < 30; ++i) eng::Engine::Frame(1.0 / 60);
  PopUpCustomPerkPrice* dialog = PopUpCustomPerkPrice::Instance.get();
  const int target = line.price - 1;
  ASSERT_TRUE(UiDriver::Click(dialog->GetSmallerPriceButton()->gameObject()));
  ASSERT_TRUE(RunUntil([&] {
    const BuildsController::Positive* pushed = BuildsController::AllPositivePerks.Find(line._id.Text());
    return pushed && pushed->price == target;
  }));
  EXPECT_EQ(dialog->_currentPriceText->text(), std::to_string(target));
}

TEST_F(BuildingScreensE2E, DemolitionAsksThenTheBuildingGoes) {
  const std::string id = PlaceFarm(LoginController::GetUserId(), 2);
  MainPerkingHUD* screen = OpenOwn(id);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(UiDriver::Click(screen->GetRemoveButton()->gameObject()));
  ASSERT_TRUE(PressDialog("Yes"));
  ASSERT_TRUE(RunUntil([] { return MainPerkingHUD::Instance == nullptr && MainMainHUD::Instance != nullptr; }));
  EXPECT_TRUE(RunUntil([id] {
    const BuildsController::Build* record = BuildsController::AllBuilds.Find(id);
    return !record || record->destroying.has_value();
  }, std::chrono::seconds(20)));
}

TEST_F(BuildingScreensE2E, ANeighboursBuildingShowsItsOwnersName) {
  eng::json::Document player{{"login", "rival-e2e"}, {"password", "rival-pass"}, {"name", "Rival <b>Co</b>"},
                             {"street", true}};
  auto created = Server().Control("/_control/players", player);
  const std::string owner = created["data"]["profile"].value("_id", std::string());
  ASSERT_FALSE(owner.empty()) << created.dump();
  // The rival's street came after the start-up's street load, so his building has no point here.
  const std::string id = PlaceFarm(owner, 2, false);
  MapInputLinks::Install();  // as the scene does
  BuildPoint::SelectedBuildedBuild = BuildPoint::GetBuildPointByBuildInstanceId(id);
  MainLayerController::ShowWindow(MainNeighbourHUD::kWindowName, [id](AbstractWindow* window) {
    CityHooks::InitNeighbourBuilding(window, id);
  });
  ASSERT_TRUE(RunUntil([] { return MainNeighbourHUD::Instance != nullptr; }));
  MainNeighbourHUD* screen = MainNeighbourHUD::Instance.get();
  EXPECT_EQ(screen->_headerInfo._buildNameTextArea->text(), "Farm");
  EXPECT_TRUE(RunUntil([screen] { return screen->_headerInfo._ownerNameTextArea->text() == "Rival &lt;b>Co&lt;/b>"; }));
}

}  // namespace
