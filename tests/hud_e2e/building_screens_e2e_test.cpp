// The building screens against the local game server: the own-building screen shows the server's values, a
// produced line's price changes through the sale-price pop-up and comes back in the pushed record, demolition
// asks and then the building goes, and another player's building shows its owner's name.
#include <gtest/gtest.h>

#include <random>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/net/network_response_queue.h"
#include "core/services/push_manager.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_controller.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "hud/main_neighbour_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/map_input_links.h"
#include "hud/perking_hud_perk_unit.h"
#include "hud/pop_up_custom_perk_price.h"
#include "session/start_up_sequence.h"
#include "tests/hud_e2e/building_screens_e2e_fixture.h"
#include "tests/support/client_preparation.h"
#include "world/build_point.h"
#include "world/city_hud.h"
#include "world/city_layout.h"

namespace {
using eng::ui::UiDriver;

using BuildingScreensE2E = test::BuildingScreensE2E;

// The player starts at the level that opens custom prices.
class CustomPriceE2E : public test::BuildingScreensE2E {
 protected:
  // SetUp reads this before it loads the scene. A value above 1 makes it create the device's
  // player on the server first, with the device's own login and password, so that the start-up
  // signs in to him.
  int PlayerLevel() const override { return Permissions::CustomPerkPriceLevel; }
};

TEST_F(CustomPriceE2E, TheOwnScreenShowsTheServersValuesAndAPriceChangeComesBackPushed) {
  const std::string id = PlaceFarm(LoginController::GetUserId(), 2);
  MainPerkingHUD* screen = OpenOwn(id);
  ASSERT_NE(screen, nullptr);
  // A copy, so that the expected values stay those of this moment even if a push changes the map's
  // record while the checks run.
  const BuildsController::Build record = *BuildsController::AllBuilds.Find(id);
  EXPECT_EQ(screen->GetMailHUD()._buildNameTextArea->text(), "Farm");
  // The expected count is floored at zero: a total of -2 has to show as "0".
  EXPECT_EQ(screen->GetMailHUD()._currentDwellers->text(), std::to_string(std::max(0, record.dwellers.totalActive)));
  EXPECT_EQ(screen->GetMailHUD()._nextLevelValue->text(), std::to_string(record.level + 1));
  // One unit for each produced line, the positive and the negative together: 2 and 1 make 3.
  ASSERT_EQ(screen->GetAllPerks().size(), record.perksProduce.positive.size() + record.perksProduce.negative.size());

  // Copied before the click, because the target below is reckoned from the old price. The first
  // unit on the screen is taken to be the first positive line.
  const BuildsController::Positive line = record.perksProduce.positive.front();
  ASSERT_TRUE(UiDriver::Click(screen->GetAllPerks().front()->GetPerkButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return PopUpCustomPerkPrice::Instance != nullptr; }));
  for (int i = 0; i < 30; ++i) eng::Engine::Frame(1.0 / 60);
  PopUpCustomPerkPrice* dialog = PopUpCustomPerkPrice::Instance.get();
  // One click on the smaller-price button has to take off exactly 1, so 10 becomes 9.
  const int target = line.price - 1;
  ASSERT_TRUE(UiDriver::Click(dialog->GetSmallerPriceButton()->gameObject()));
  // The line is looked up anew in each round, and a missing one counts as not there yet, so no
  // pointer into the map is held while frames run and records are replaced.
  ASSERT_TRUE(RunUntil([&] {
    const BuildsController::Positive* pushed = BuildsController::AllPositivePerks.Find(line._id.Text());
    return pushed && pushed->price == target;
  }));
  // The pop-up has to be still open after the push, since its text is read through the pointer
  // taken before the click.
  EXPECT_EQ(dialog->_currentPriceText->text(), std::to_string(target));
}

TEST_F(BuildingScreensE2E, DemolitionAsksThenTheBuildingGoes) {
  const std::string id = PlaceFarm(LoginController::GetUserId(), 2);
  MainPerkingHUD* screen = OpenOwn(id);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(UiDriver::Click(screen->GetRemoveButton()->gameObject()));
  // No frame runs between the two clicks, so the question must be open by the time the first one
  // returns.
  ASSERT_TRUE(PressDialog("Yes"));
  ASSERT_TRUE(RunUntil([] { return MainPerkingHUD::Instance == nullptr && MainMainHUD::Instance != nullptr; }));
  // Either sign will do: the record has left the map, or it is still there with its demolition
  // begun.
  EXPECT_TRUE(RunUntil([id] {
    const BuildsController::Build* record = BuildsController::AllBuilds.Find(id);
    return !record || record->destroying.has_value();
  }, std::chrono::seconds(20)));
}

TEST_F(BuildingScreensE2E, TheOwnScreensFirstFrameHoldsTheBuildingsFiguresAndTheyStay) {
  const std::string id = PlaceFarm(LoginController::GetUserId(), 2);
  const BuildsController::Build record = *BuildsController::AllBuilds.Find(id);
  // Opened by hand, since OpenOwn runs 30 more frames before it returns and figures that were
  // wrong at first could be corrected by then.
  BuildPoint::SelectedBuildedBuild = BuildPoint::GetBuildPointByBuildInstanceId(id);
  MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
  // The frame the screen first stands in.
  ASSERT_TRUE(RunUntil([] { return MainPerkingHUD::Instance != nullptr; }));
  const MainPerkingHUD::MainHUD& hud = MainPerkingHUD::Instance->GetMailHUD();
  const std::string current = std::to_string(std::max(0, record.dwellers.totalActive));
  const std::string capacity = "/" + std::to_string(record.dwellers.limit);
  EXPECT_EQ(hud._currentDwellers->text(), current);
  // Only the start of the text is compared: a limit of 8 gives "/8", so two characters are checked
  // and what follows them is left open.
  EXPECT_EQ(hud._maxDwellers->text().substr(0, capacity.size()), capacity);
  EXPECT_EQ(hud._nextLevelValue->text(), std::to_string(record.level + 1));
  // Nothing corrects them while the record stays.
  for (int i = 0; i < 120; ++i) {
    eng::Engine::Frame(1.0 / 60);
    // A push may rightly change the count during these two seconds of frames. The check comes
    // before the assertion, so that such a change ends the loop and does not fail the test.
    if (BuildsController::AllBuilds.Find(id)->dwellers.totalActive != record.dwellers.totalActive) break;
    ASSERT_EQ(hud._currentDwellers->text(), current) << "frame " << i;
  }
}

TEST_F(BuildingScreensE2E, EscapeClosesTheTopWindowAsTheBackButtonDoes) {
  eng::Input::Install();  // the keys, as the app has them
  const std::string id = PlaceFarm(LoginController::GetUserId(), 2);
  MainPerkingHUD* screen = OpenOwn(id);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(UiDriver::Click(screen->GetRemoveButton()->gameObject()));
  ASSERT_NE(YesNoDialog::GetLastInstance(), nullptr);
  // The question is on top: Escape answers "No" and the screen stays.
  UiDriver::PressKey(eng::KeyCode::Escape);
  eng::Engine::Frame(1.0 / 60);
  EXPECT_EQ(YesNoDialog::GetLastInstance(), nullptr);
  // The same instance, not merely some screen: closing and reopening would fail here.
  ASSERT_EQ(MainPerkingHUD::Instance.get(), screen);
  EXPECT_FALSE(BuildsController::AllBuilds.Find(id)->destroying.has_value());
  // Then the screen: back to the city.
  UiDriver::PressKey(eng::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([] { return MainPerkingHUD::Instance == nullptr && MainMainHUD::Instance != nullptr; }));
  // On the main HUD Escape has nothing to close.
  UiDriver::PressKey(eng::KeyCode::Escape);
  // Half a second of frames, so that a window closing late would show too.
  for (int i = 0; i < 30; ++i) eng::Engine::Frame(1.0 / 60);
  EXPECT_NE(MainMainHUD::Instance, nullptr);
  // The screen's close button closes it too.
  screen = OpenOwn(id);
  // The first screen has closed, so its pointer must not be used any more; from here on it is the
  // one just opened.
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(UiDriver::Click(screen->gameObject(), "Sheet/Header/Close"));
  EXPECT_TRUE(RunUntil([] { return MainPerkingHUD::Instance == nullptr && MainMainHUD::Instance != nullptr; }));
}

TEST_F(BuildingScreensE2E, ANeighboursBuildingShowsItsOwnersName) {
  // The name carries markup on purpose, for the check of the header at the end.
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
    // The id is captured by value, so the callback holds its own copy whenever the window is
    // ready. It names the building directly, as there is no point to select it by.
    CityHud::Current().InitNeighbourBuilding(window, id);
  });
  ASSERT_TRUE(RunUntil([] { return MainNeighbourHUD::Instance != nullptr; }));
  MainNeighbourHUD* screen = MainNeighbourHUD::Instance.get();
  EXPECT_EQ(screen->_headerInfo._buildNameTextArea->text(), "Farm");
  // The name is awaited apart from the building's, as it may come later. Each "<" must arrive as
  // "&lt;" while ">" stays, so "<b>" reads "&lt;b>" and is shown as text, not applied as bold.
  EXPECT_TRUE(RunUntil([screen] { return screen->_headerInfo._ownerNameTextArea->text() == "Rival &lt;b>Co&lt;/b>"; }));
}

}  // namespace
