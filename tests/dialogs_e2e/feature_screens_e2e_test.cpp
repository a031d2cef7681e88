// The feature screens of the started client against the local game server: the daily login-reward chain of a
// player back on a new day of his series, the level-up pop-up of a level pushed on the user channel, the
// profile panel and the rating board that the HUD's buttons open, and the offer and reward pop-ups: the
// survival offer's advert, the rating reward and the construction marker's boost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/web_socket_controller.h"
#include "hud/construction_marker.h"
#include "hud/informations_maps_hud.h"
#include "hud/main_main_hud.h"
#include "hud/screen_space_marker.h"
#include "screens/feature_window_links.h"
#include "screens/pop_up_daily_reward_dialog.h"
#include "screens/pop_up_color_picking_dialog.h"
#include "screens/forpes_unit_pop_up.h"
#include "screens/pop_up_award_money.h"
#include "screens/pop_up_boos_building_dialog.h"
#include "screens/pop_up_leader_board.h"
#include "screens/pop_up_level_up.h"
#include "screens/pop_up_profile_pic_change_dialog.h"
#include "screens/pop_up_survival_offering_dialog.h"
#include "screens/second_expanded_player_info.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/seed_copy.h"
#include "tests/support/seeded_server_fixture.h"
#include "world/build_point.h"
#include "world/cam_mover.h"
#include "world/feature_windows.h"
#include "world/team_color_controller.h"

namespace {

namespace fs = std::filesystem;
using eng::json::Document;
using eng::ui::UiDriver;

// Advert views are paid as soon as the client's advert stand-in has played them.
fs::path FeatureScreensSeed() {
  // Works on the seed's copy, so the shortened advert time applies to this fixture alone.
  fs::path seed = test::CopySeed("dialogs");
  Document rules = test::ReadSeedJson(seed / "rules.json");
  rules["adViewSeconds"] = 0;
  test::WriteSeedJson(seed / "rules.json", rules);
  return seed;
}

class FeatureScreensE2E : public test::SeededGameServerTest<FeatureScreensSeed> {
 protected:
  // StartUpAndClaim counts on a login reward at the first sign-in, so this fixture switches the
  // base's rewards on.
  bool GrantsLoginRewards() const override { return true; }
  void SetUp() override {
    SeededGameServerTest::SetUp();
    FeatureWindowLinks::Install();  // as the app does
    // Has to come before any MakePlayer call, which reads the device id to build the login.
    test::PrepareDevice("features-device-");
  }
  // The device's player at level 3 with the balance; with a series, he last signed in yesterday, the
  // series-th day in a row; with rewards, they wait in his profile.
  void MakePlayer(std::optional<int> series = std::nullopt, int balance = 1000, Document rewards = nullptr) {
    const std::string device = eng::Settings::Get("device.id", "");
    Document body = {{"login", device + "1990"}, {"password", device + "1990_MockSigilKey"}, {"name", "Corp"}, {"level", 3},
                     {"balance", balance}, {"street", {{"x", 3}}}};
    // Without a series the key is left out entirely, which makes the start a first sign-in. With
    // 8, today's start is the ninth day.
    if (series) body["loginStreak"] = *series;
    if (!rewards.is_null()) body["rewards"] = rewards;
    Document reply = Server().Control("/_control/players", body);
    ASSERT_EQ(reply.value("status", ""), "ok") << reply.dump();
    // The server's id for the player, used later to grant levels, place buildings and query his
    // profile.
    _id = reply["data"]["profile"]["_id"].get<std::string>();
  }
  void TearDown() override {
    // Clears static world state before the base teardown, so the next test's scene starts without
    // these points.
    BuildPoint::ClearRegistries();
    FeatureWindows::Install(nullptr);
    SeededGameServerTest::TearDown();
    test::ForgetDevice();
  }
  // Starts the client, with the advert service and the camera rig when asked; a first sign-in brings the
  // first day's reward, claimed to get back to the HUD.
  static void StartUpAndClaim(bool adverts = false, bool cityView = false) {
    // The builder only collects options here; nothing starts until Load(), so the optional parts
    // must be added before it.
    test::SceneBuilder scene = test::StartUpScene().OwnerLabels();
    if (adverts) scene.Services({.push = true, .rewarded = true});
    if (cityView) scene.Camera({.pixelSize = {{1080, 1920}}}).CityView();
    scene.Load();
    // Waits for both, as the HUD's show brings up the chain. A player whose sign-in carries no
    // login reward would run into the 30 second limit here.
    ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && PopUpDailyRewardDialog::Instance; }, std::chrono::seconds(30)));
    RunUntil([] { return false; }, std::chrono::milliseconds(600));
    // Claiming closes the dialog and changes the balance, so tests take their "before" amount
    // after this function and not ahead of it.
    ASSERT_TRUE(UiDriver::Click(PopUpDailyRewardDialog::Instance->_getRewardButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpDailyRewardDialog>().empty(); }));
    RunUntil([] { return false; }, std::chrono::milliseconds(600));
  }
  // Leaves the HUD for the information map and comes back, so the HUD is shown again.
  static void ShowTheHudAgain() {
    ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetInfoCardsButton()->gameObject()));
    ASSERT_TRUE(RunUntil([] { return InformationsMapsHUD::Instance != nullptr; }));
    RunUntil([] { return false; }, std::chrono::milliseconds(600));
    // This button of the information map leads back to the main HUD.
    ASSERT_TRUE(UiDriver::Click(InformationsMapsHUD::Instance->_heatMapsButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance != nullptr; }));
  }
  // Turns a row of the chain into a string of first letters, one per cell, so a wrong order, kind
  // or number of cells shows up in one comparison.
  static std::string Cells(const PopUpDailyRewardDialog::ChainUnit& unit) {
    std::string cells;
    for (const auto& cell : unit._spawnedObjects) cells += static_cast<char>(std::tolower(cell->name().front()));
    return cells;
  }

  // Being a member, the directory is still there while TearDown runs.
  eng::TempDataDir _dataDir;
  // Empty until MakePlayer has succeeded.
  std::string _id;
};

TEST_F(FeatureScreensE2E, ThePlayerBackOnTheNinthDayClaimsTheChainFromTheHudsShowAndIsPaidOnce) {
  MakePlayer(8);
  ASSERT_FALSE(HasFatalFailure());
  // Starts the scene directly, since StartUpAndClaim would already claim the chain under test.
  test::StartUpScene().OwnerLabels().Load();
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && PopUpDailyRewardDialog::Instance; }, std::chrono::seconds(30)));
  RunUntil([] { return false; }, std::chrono::milliseconds(600));  // past the fade-in
  PopUpDailyRewardDialog* dialog = PopUpDailyRewardDialog::Instance.get();
  ASSERT_EQ(dialog->_chainUnits.size(), 2u);
  // Two rows for the ninth day: four cells in the first and seven in the second.
  EXPECT_EQ(Cells(dialog->_chainUnits[0]), "gddd");
  EXPECT_EQ(Cells(dialog->_chainUnits[1]), "grddddd");
  int64_t amount = 0;
  // Sums what the sign-in reply promises under this name, so the test does not depend on the
  // amounts in the rules.
  for (const auto& reward : LoginController::LoginResponse.data.rewards)
    if (reward.name == "loginReward") amount += reward.amount;
  ASSERT_GT(amount, 0);
  // Read before the click; from then on the balance may change at any time.
  const int64_t before = LoginController::GetMoney();

  ASSERT_TRUE(UiDriver::Click(dialog->_getRewardButton->gameObject()));
  // Meant to provoke a second claim. Its return value does not matter, as the fading dialog may or
  // may not take the click.
  UiDriver::Click(dialog->_getRewardButton->gameObject());  // a second tap while it fades
  ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpDailyRewardDialog>().empty(); }));
  ASSERT_TRUE(RunUntil([&] { return LoginController::GetMoney() == before + amount; }))
      << "before " << before << ", reward " << amount << ", now " << LoginController::GetMoney();
  // A second payment would arrive after the first one, so the client runs on for a second before
  // the final counts.
  RunUntil([] { return false; }, std::chrono::seconds(1));
  const std::vector<std::string> paths = Server().RequestPaths();
  // One request in the server's log proves that the second tap sent nothing; the balance alone
  // would not show a claim the server had turned down.
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/user/claimreward"), 1);
  EXPECT_EQ(LoginController::GetMoney(), before + amount);
  EXPECT_TRUE(MainMainHUD::Instance);
  EXPECT_FALSE(PopUpDailyRewardDialog::Instance) << "the HUD offers no chain again";
}

TEST_F(FeatureScreensE2E, ALevelPushedOnTheUserChannelShowsTheLevelUpPopUp) {
  MakePlayer();
  ASSERT_FALSE(HasFatalFailure());
  test::StartUpScene().OwnerLabels().Load();
  // The level is pushed over the socket, so the grant must wait until the client is connected.
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance && WebSocketController::Instance->IsConnected(); },
                       std::chrono::seconds(30)));
  RunUntil([] { return false; }, std::chrono::seconds(1));
  // Makes sure that the pop-up seen later comes from the push and not from the start.
  ASSERT_FALSE(PopUpLevelUp::Instance);
  // The player was made at level 3, so this is a rise by one.
  Document pushed = Server().Control("/_control/players/grant", {{"userId", _id}, {"level", 4}});
  ASSERT_EQ(pushed.value("status", ""), "ok") << pushed.dump();
  // Waits for the new level in the client's data before looking for the pop-up, which tells a lost
  // push from a missing window.
  ASSERT_TRUE(RunUntil([] { return LoginController::LoginResponse.data.level == 4; }));
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopUpLevelUp::Instance); }, std::chrono::seconds(5)));
  RunUntil([] { return false; }, std::chrono::milliseconds(600));  // past the fade-in
  EXPECT_EQ(PopUpLevelUp::Instance->_levelReachedTextArea->text(), "4");
  ASSERT_TRUE(UiDriver::Click(PopUpLevelUp::Instance->_hideButton->gameObject()));
  EXPECT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpLevelUp>().empty(); }));
}

TEST_F(FeatureScreensE2E, TheProfileButtonOpensThePanelThatRenamesTheCompanyAndOpensTheAvatarAndColourDialogs) {
  MakePlayer();
  ASSERT_FALSE(HasFatalFailure());
  StartUpAndClaim();
  ASSERT_FALSE(HasFatalFailure());

  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetExpandedProfileButton()->gameObject()));
  // The panel is opened over the running HUD, whose name label is checked again further down.
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(SecondExpandedPlayerInfo::Instance); }));
  RunUntil([] { return false; }, std::chrono::milliseconds(600));  // past the fade-in
  SecondExpandedPlayerInfo* panel = SecondExpandedPlayerInfo::Instance.get();
  EXPECT_EQ(panel->_nameTextArea->text(), "Corp");
  EXPECT_EQ(panel->_expandedPlayerLevelTextAreaInTop->text(), "3");

  // The name area is itself an input field, so a click on it puts it into editing; the focus check
  // confirms that the right field was caught.
  ASSERT_TRUE(UiDriver::Click(panel->_nameTextArea->gameObject()));
  eng::ui::InputField* field = eng::ui::InputField::Focused();
  ASSERT_EQ(field, panel->_nameTextArea.get());
  // "Corp" has four letters, so four deletions empty the field before the new name is typed.
  for (int i = 0; i < 4; ++i) field->DeleteBackward();
  field->TypeText("Bobs Bakery");
  // There is no save button on this path: leaving the field is what submits the name.
  field->DeactivateInputField();
  ASSERT_TRUE(RunUntil([] { return LoginController::LoginResponse.data.name == "Bobs Bakery"; }));
  EXPECT_TRUE(RunUntil([] { return MainMainHUD::Instance->_playerNameTextArea->text() == "Bobs Bakery"; }))
      << MainMainHUD::Instance->_playerNameTextArea->text();
  // The client already shows the name; this asks the server whether it was stored.
  Document info = Server().Control("/user/info", {{"token", LoginController::LoginResponse.data.token}, {"userId", _id}});
  EXPECT_EQ(info["data"].value("name", ""), "Bobs Bakery");

  ASSERT_TRUE(UiDriver::Click(panel->_changeAvatarButton->gameObject()));
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopUpProfilePicChangeDialog::Instance); }));
  RunUntil([] { return false; }, std::chrono::milliseconds(600));
  ASSERT_TRUE(UiDriver::Click(PopUpProfilePicChangeDialog::Instance->_hideButton->gameObject()));
  // The panel's next button is clicked only when no avatar dialog is left in the scene.
  ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpProfilePicChangeDialog>().empty(); }));
  ASSERT_TRUE(UiDriver::Click(panel->_colorChangeButton->gameObject()));
  EXPECT_TRUE(RunUntil([] { return static_cast<bool>(PopUpColorPickingDialog::Instance); }));
}

TEST_F(FeatureScreensE2E, TheRatingButtonOpensTheRegionsBoardWithThePlayersRow) {
  MakePlayer();
  ASSERT_FALSE(HasFatalFailure());
  // Granted before the client starts, so the player signs in at level 4 and the HUD does not
  // depend on a push.
  Server().Control("/_control/players/grant", {{"userId", _id}, {"level", 4}});  // the rating button's level
  StartUpAndClaim();
  ASSERT_FALSE(HasFatalFailure());
  // The region is known only from the sign-in reply, so the board can be set up no earlier than
  // here.
  Server().Control("/_control/board", {{"regionId", LoginController::LoginResponse.data.regionId}});

  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetForpesButton()->gameObject()));
  // The window opens before its rows are filled; the first row's name tells that the board's data
  // has arrived.
  ASSERT_TRUE(RunUntil([] { return PopUpLeaderBoard::Instance && !PopUpLeaderBoard::Instance->_firstPlayerUnit->_nameTextArea->text().empty(); }));
  RunUntil([] { return false; }, std::chrono::milliseconds(600));
  PopUpLeaderBoard* board = PopUpLeaderBoard::Instance.get();
  // The player's place is not fixed, so every row that could hold him is gathered: the three
  // leading ones, the list, and his separate row.
  std::vector<ForpesUnitPopUp*> rows = {board->_firstPlayerUnit.get(), board->_secondPlayerUnit.get(), board->_thirdPlayerUnit.get()};
  for (const auto& row : board->_units) rows.push_back(row.get());
  // The separate row counts only while it is shown, otherwise a hidden one could be taken for his
  // place.
  if (board->_playerUnit->gameObject()->activeSelf()) rows.push_back(board->_playerUnit.get());
  ForpesUnitPopUp* mine = nullptr;
  for (ForpesUnitPopUp* row : rows)
    if (row->_nameTextArea->text() == "Corp") mine = row;
  ASSERT_NE(mine, nullptr) << "the player's row is on the board";
  EXPECT_TRUE(mine->_teamColorImage->enabled());
  // A prefix test: rfind with start 0 can match only at the beginning, so it returns 0 exactly
  // when the text starts with the sprite tag.
  EXPECT_EQ(board->_timerTextArea->text().rfind("<sprite=23> ", 0), 0u);
  EXPECT_GT(board->_timeBeforeRefresh, 0);

  // Going to the street must also close the board.
  ASSERT_TRUE(UiDriver::Click(mine->_goToStreetButton->gameObject()));
  EXPECT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpLeaderBoard>().empty(); }));
}

TEST_F(FeatureScreensE2E, TheSurvivalOffersAdvertCreditsItsReward) {
  // The low balance of 150 is what brings up the offer; with the first day's reward added it must
  // still be under 500, which is checked below.
  MakePlayer(std::nullopt, 150);
  ASSERT_FALSE(HasFatalFailure());
  // The advert service is needed because the offer is paid by watching an advert.
  StartUpAndClaim(true);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_LT(LoginController::GetMoney(), 500) << "the first day's reward leaves him short";
  EXPECT_FALSE(PopUpSurvivalOfferingDialog::Instance) << "the HUD's show with a login reward offers the chain only";
  ShowTheHudAgain();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopUpSurvivalOfferingDialog::Instance); }));
  RunUntil([] { return false; }, std::chrono::milliseconds(600));  // past the fade-in
  // Taken after the login reward was paid, so the difference below is the advert's alone.
  const int64_t before = LoginController::GetMoney();

  ASSERT_TRUE(UiDriver::Click(PopUpSurvivalOfferingDialog::Instance->_watchAddButton->gameObject()));
  ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpSurvivalOfferingDialog>().empty(); }));
  // The dialog closes before the money arrives, since the view still has to be played and
  // credited; hence the longer limit of 20 seconds.
  ASSERT_TRUE(RunUntil([&] { return LoginController::GetMoney() == before + 150; }, std::chrono::seconds(20)))
      << "before " << before << ", now " << LoginController::GetMoney();
  RunUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(LoginController::GetMoney(), before + 150) << "paid once";
  // The offer also leaves its mark in the preferences.
  EXPECT_TRUE(eng::PlayerPrefs::HasKey(PopUpSurvivalOfferingDialog::_firstFailParam));
}

TEST_F(FeatureScreensE2E, ARatingRewardIsClaimedFromTheAwardPopUp) {
  // The reward waits in the profile from the beginning, next to the login reward of the first
  // sign-in.
  MakePlayer(std::nullopt, 1000, Document::array({{{"name", "topScores"}, {"amount", 750}}}));
  ASSERT_FALSE(HasFatalFailure());
  StartUpAndClaim();
  ASSERT_FALSE(HasFatalFailure());
  Server().Control("/_control/board", {{"regionId", LoginController::LoginResponse.data.regionId}});
  // With both rewards open, the first show offers the login chain alone.
  EXPECT_FALSE(PopUpAwardMoney::Instance) << "the chain came first";
  ShowTheHudAgain();
  ASSERT_FALSE(HasFatalFailure());
  // The place starts as "?" and is replaced once it is known, so the pop-up's existence alone is
  // not enough.
  ASSERT_TRUE(RunUntil([] { return PopUpAwardMoney::Instance && PopUpAwardMoney::Instance->_placeTextArea->text() != "?"; }))
      << "the award shows the player's place";
  RunUntil([] { return false; }, std::chrono::milliseconds(600));
  PopUpAwardMoney* award = PopUpAwardMoney::Instance.get();
  // Fetches the same ranking from the server to work out the expected place independently of the
  // pop-up.
  Document board = Server().Control("/region/" + LoginController::LoginResponse.data.regionId + "/topUsers",
                                    {{"token", LoginController::LoginResponse.data.token}, {"limit", 150}});
  int place = 0;
  // Places count from one: a player found at index 0 gets place 1. The loop ends at the first
  // match, and 0 remains if he is not listed.
  for (size_t i = 0; i < board["data"]["users"].size() && !place; ++i)
    if (board["data"]["users"][i].value("user", "") == LoginController::LoginResponse.data.login) place = static_cast<int>(i) + 1;
  ASSERT_GT(place, 0) << board.dump();
  EXPECT_EQ(award->_placeTextArea->text(), std::to_string(place));
  // Searches for the amount only, so the wording around it may change.
  EXPECT_NE(award->_descriptionTextArea->text().find("750"), std::string::npos) << award->_descriptionTextArea->text();
  const int64_t before = LoginController::GetMoney();

  ASSERT_TRUE(UiDriver::Click(award->_getAwardButton->gameObject()));
  // Another try at a double claim, caught by the request count at the end.
  UiDriver::Click(award->_getAwardButton->gameObject());  // a second tap while it fades
  ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpAwardMoney>().empty(); }));
  ASSERT_TRUE(RunUntil([&] { return LoginController::GetMoney() == before + 750; })) << LoginController::GetMoney();
  // A fresh show is the moment at which an unclaimed award would be offered again.
  ShowTheHudAgain();
  ASSERT_FALSE(HasFatalFailure());
  RunUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_FALSE(PopUpAwardMoney::Instance) << "claimed, the reward is not offered again";
  const std::vector<std::string> paths = Server().RequestPaths();
  // One claim from StartUpAndClaim and one from the award make two; a third would mean the second
  // tap got through.
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/user/claimreward"), 2) << "the day's reward and the award";
  EXPECT_EQ(LoginController::GetMoney(), before + 750);
}

TEST_F(FeatureScreensE2E, TheConstructionMarkerOpensTheBoostPopUpWhoseAdvertSpeedsUpItsBuilding) {
  MakePlayer();
  ASSERT_FALSE(HasFatalFailure());
  // Both options are needed: adverts for the boost, and the camera rig to bring the marker into
  // view.
  StartUpAndClaim(true, true);
  ASSERT_FALSE(HasFatalFailure());
  // Placed on the player's first plot while the client is running, so the building reaches the
  // scene as news and not with the start.
  Document body{{"owner", _id}, {"typeId", "bank"}, {"built", false}, {"position", {{"x", 1}, {"y", 1}}}};
  const std::string id = Server().Control("/_control/builds", body)["data"].value("_id", std::string());
  ASSERT_FALSE(id.empty());
  // The point must be known under the new id before the camera line below dereferences it.
  ASSERT_TRUE(RunUntil([&id] { return BuildPoint::GetBuildPointByBuildInstanceId(id) != nullptr; }));
  // The camera comes over the building, as a drag of the player's would bring it.
  CamMover::Instance->GoToPoint(BuildPoint::GetBuildPointByBuildInstanceId(id)->transform()->position());
  // Time for the camera to travel and for the markers to follow.
  RunUntil([] { return false; }, std::chrono::seconds(2));
  ScreenSpaceMarker* marker = nullptr;
  // Each poll looks the marker up anew and overwrites the outer pointer, so after success it holds
  // the one that passed. It must have an active button and not be culled, or the click would have
  // nothing to hit.
  ASSERT_TRUE(RunUntil([&marker] {
    std::vector<ConstructionMarker*> shown = eng::GameObject::FindObjectsOfType<ConstructionMarker>();
    // The construction marker and its screen-space part sit on the same object.
    marker = shown.empty() ? nullptr : shown.front()->gameObject()->GetComponent<ScreenSpaceMarker>();
    return marker && marker->_button && marker->_button->gameObject()->activeInHierarchy() && !marker->IsCulled();
  })) << "the marker stands over the building under construction";
  RunUntil([] { return false; }, std::chrono::milliseconds(300));

  ASSERT_TRUE(UiDriver::Click(marker->_button->gameObject()));
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopUpBoosBuildingDialog::Instance); }));
  RunUntil([] { return false; }, std::chrono::milliseconds(600));  // past the fade-in
  PopUpBoosBuildingDialog* boost = PopUpBoosBuildingDialog::Instance.get();
  // Checked as a range and not as one exact value.
  EXPECT_GE(boost->_boostSlider->value(), 0.618f);
  EXPECT_LE(boost->_boostSlider->value(), 0.769f);
  // Looks the building up again on every call, so later calls see updated data. It gives 0 when
  // the building is unknown or has no construction running.
  auto finish = [&id] {
    const BuildsController::Build* build = BuildsController::AllBuilds.Find(id);
    return build && build->building ? build->building->finish : 0;
  };
  const int64_t before = finish();
  // Since 0 stands for no construction, a positive value proves there is a finish time to shorten.
  ASSERT_GT(before, 0);
  ASSERT_TRUE(UiDriver::Click(boost->_watchAdsButton->gameObject()));
  ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpBoosBuildingDialog>().empty(); }));
  // The check for 0 matters: a building that vanished or was completed would otherwise count as an
  // earlier finish. Only a running construction with a smaller finish time passes.
  EXPECT_TRUE(RunUntil([&] { return finish() != 0 && finish() < before; }, std::chrono::seconds(20)))
      << "the advert of the marker's building moves its finish earlier";
  const std::vector<std::string> paths = Server().RequestPaths();
  // The speed-up must come from a single advert view.
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/ads/startview"), 1);
}

}  // namespace
