// The small dialogs of the started client against the local game server: the company name, the avatar and
// the street colour, each kept over a restart where the game keeps it, and the notice of a building that
// another raider took first.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/ui/color_pick_button.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_driver.h"
#include "game/web_socket_controller.h"
#include "hud/avatar_toggle.h"
#include "hud/main_main_hud.h"
#include "screens/feature_window_links.h"
#include "screens/pop_up_change_name_dialog.h"
#include "screens/pop_up_color_picking_dialog.h"
#include "screens/pop_up_profile_pic_change_dialog.h"
#include "screens/pop_up_simple_ok.h"
#include "tests/dialogs_e2e/street_players.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/seed_copy.h"
#include "tests/support/seeded_server_fixture.h"
#include "world/avatar_controller.h"
#include "world/build_point.h"
#include "world/feature_windows.h"
#include "world/team_color_controller.h"
#include "world/team_color_setter.h"

namespace {

namespace fs = std::filesystem;
using eng::json::Document;
using eng::ui::UiDriver;

// Raid orders active after a second, raids from the first level.
fs::path DialogsSeed() {
  // The edits go into the copy that CopySeed hands back, and the fixture gets this function as its
  // template argument.
  const fs::path dir = test::CopySeed("dialogs");
  Document rules = test::ReadSeedJson(dir / "rules.json");
  rules["tickMilliseconds"] = 200;
  // Together with the 200 ms tick this lets the raid test apply its order within a few polls
  // instead of a long wait.
  rules["raidActivationSeconds"] = 1;
  rules["streetSecurityBase"] = 1;
  rules["permissions"]["Raids"] = 1;
  test::WriteSeedJson(dir / "rules.json", rules);
  return dir;
}

// The slot of the player's own street.
constexpr int kMySlot = 3;

using Player = test::StreetPlayer;

class DialogsE2E : public test::SeededGameServerTest<DialogsSeed> {
 protected:
  void SetUp() override {
    SeededGameServerTest::SetUp();
    FeatureWindowLinks::Install();  // as the app does
    test::PrepareDevice("dialogs-device-");
    const std::string device = eng::Settings::Get("device.id", "");
    // Keeps the id and token of the made player, which the tests need to find his street and to
    // ask the server about him. The device must be prepared first, as the login is derived from
    // its id.
    _me = MakePlayer(device + "1990", device + "1990_MockSigilKey", "Corp", kMySlot);
  }
  void TearDown() override {
    // Both hold static state that would carry over into the next test's scene.
    BuildPoint::ClearRegistries();
    FeatureWindows::Install(nullptr);
    SeededGameServerTest::TearDown();
    test::ForgetDevice();
  }

  // A player with his street at slot x and, unless told otherwise, a finished kiosk on its first plot.
  Player MakePlayer(const std::string& login, const std::string& password, const std::string& name, int x,
                    bool withKiosk = true) {
    // With withKiosk false the first plot stays empty, which the raid test needs for its raider.
    return test::MakeStreetPlayer(Server(), login, password, name, x, 3, withKiosk);
  }
  // A failed assertion here only leaves this function, so each test asks HasFatalFailure() right
  // after the call before it touches the HUD.
  static void StartUp() {
    test::StartUpScene().OwnerLabels().Load();
    // The HUD alone is not enough: the colour tests read the team colours and the raid notice
    // depends on news from the server, so the colours and the socket must be ready too.
    ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && TeamColorController::IsAllInitilized() &&
                                      WebSocketController::Instance && WebSocketController::Instance->IsConnected(); },
                         std::chrono::seconds(30)));
  }
  // The app quits (the preferences file is closed) and starts again.
  static void Restart() {
    eng::PlayerPrefs::Shutdown();
    eng::Engine::ReloadScene();
    // Waits for the old scene's colours to be gone first. Without this step the next wait could be
    // met at once by the state from before the reload, and the test would check the old scene.
    ASSERT_TRUE(RunUntil([] { return !TeamColorController::IsAllInitilized(); }));
    ASSERT_TRUE(RunUntil([] { return TeamColorController::IsAllInitilized() && MainMainHUD::Instance; }, std::chrono::seconds(30)));
  }
  // Opens a window by name and returns its dialog once it is ready for clicks. The handle is taken
  // by reference so that each poll sees the instance the window sets later. A window that never
  // comes is only an EXPECT failure, so callers check the result for null.
  template <class T>
  static T* Show(const std::string& windowName, eng::Handle<T>& instance) {
    PopUpLayerController::ShowWindow(windowName);
    EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(instance); }));
    RunUntil([] { return false; }, std::chrono::milliseconds(600));  // past the fade-in
    return instance.get();
  }
  // Polls for remaining objects of the type rather than for its Instance, so it turns true only
  // when no dialog object is left in the scene.
  template <class T>
  static bool Closed() {
    return RunUntil([] { return eng::GameObject::FindObjectsOfType<T>().empty(); });
  }
  // Asks the server directly, so a test can tell a stored change from one that exists only in the
  // client.
  Document ServerProfile() {
    return Server().Control("/user/info", {{"token", _me.token}, {"userId", _me.id}});
  }
  // The team colour the building on the owner's first plot wears.
  static std::optional<eng::Color> Worn(const std::string& owner) {
    BuildPoint* point = BuildPoint::GetBuildPointByOwnerAndPos(owner, 1, 1);
    // Empty until the building stands there and wears a material with a team colour. Callers wait
    // for has_value() before they dereference the result.
    if (!point || !point->MyTeamColorSetter) return std::nullopt;
    eng::MaterialPtr material = point->MyTeamColorSetter->_meshRenderers.at(0)->sharedMaterial();
    if (!material || !material->HasProperty("_teamColor")) return std::nullopt;
    return material->GetColor("_teamColor");
  }
  // The colour id is an index into the palette; at() throws for an id outside it.
  static eng::Color Palette(int colorId) {
    return TeamColorController::Instance->TeamColorPaletteObj._teamColors.at(static_cast<size_t>(colorId));
  }

  eng::TempDataDir _dataDir;
  Player _me;
};

TEST_F(DialogsE2E, TheNameDialogRenamesTheCompanyOnTheHudAndTheServer) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  PopUpChangeNameDialog* dialog = Show("ChangeNamePopUp", PopUpChangeNameDialog::Instance);
  ASSERT_NE(dialog, nullptr);
  // The click gives the field its focus, which the next line relies on when it dereferences
  // Focused().
  ASSERT_TRUE(UiDriver::Click(dialog->_textInput->gameObject()));
  // Three letters outside ASCII, six bytes in UTF-8, so the name must survive the HUD and the
  // server round trip as more than plain ASCII.
  eng::ui::InputField::Focused()->TypeText("Яна");
  // Gives the dialog some frames to react to the text before the save button is checked.
  RunUntil([] { return false; }, std::chrono::milliseconds(100));
  ASSERT_TRUE(dialog->_saveButton->interactable());
  ASSERT_TRUE(UiDriver::Click(dialog->_saveButton->gameObject()));
  ASSERT_TRUE(Closed<PopUpChangeNameDialog>());
  EXPECT_EQ(MainMainHUD::Instance->_playerNameTextArea->text(), "Яна");
  EXPECT_EQ(ServerProfile()["data"].value("name", ""), "Яна");
}

TEST_F(DialogsE2E, ThePickedAvatarIsStoredAndStillThereAfterARestart) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  // The start value must differ from 5, or the later checks would pass without a change.
  ASSERT_EQ(LoginController::LoginResponse.data.logo, 0);
  PopUpProfilePicChangeDialog* dialog = Show("ProfilePicChangeDialog", PopUpProfilePicChangeDialog::Instance);
  ASSERT_NE(dialog, nullptr);
  AvatarToggle* fifth = nullptr;
  // Finds the avatar by its id instead of its position among the children; fifth stays null if the
  // dialog offers no such id.
  for (AvatarToggle* avatar : dialog->gameObject()->GetComponentsInChildren<AvatarToggle>())
    if (avatar->_id == 5) fifth = avatar;
  ASSERT_NE(fifth, nullptr);
  ASSERT_TRUE(UiDriver::Click(fifth->_button->gameObject()));
  ASSERT_TRUE(UiDriver::Click(dialog->_hideButton->gameObject()));
  ASSERT_TRUE(Closed<PopUpProfilePicChangeDialog>());
  // The client's own data has to show the new avatar before the server's copy is read.
  ASSERT_TRUE(RunUntil([] { return LoginController::LoginResponse.data.logo == 5; }));
  EXPECT_EQ(ServerProfile()["data"].value("logo", -1), 5);

  Restart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(LoginController::LoginResponse.data.logo, 5);
  ASSERT_TRUE(AvatarController::Instance);
  // The sprite path ends in the avatar id, so logo 5 gives "Avatars/5".
  EXPECT_EQ(AvatarController::Instance->GetActualSprite(), "Avatars/5");
}

TEST_F(DialogsE2E, TheColourDialogRecoloursThePlayersStreetAndTheChoiceSurvivesARestart) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  // The kiosk appears some time after the start, and Worn must hold a value before it is
  // dereferenced below.
  ASSERT_TRUE(RunUntil([&] { return Worn(_me.id).has_value(); }));
  EXPECT_EQ(*Worn(_me.id), Palette(0));
  PopUpColorPickingDialog* dialog = Show("ColorPickingDialog", PopUpColorPickingDialog::Instance);
  ASSERT_NE(dialog, nullptr);
  // One button per palette colour, so button 5 stands for colour id 5 in the checks that follow.
  ASSERT_EQ(static_cast<int>(dialog->_colorPickButtonsObjects.size()), TeamColorController::ColorCount());
  ASSERT_TRUE(UiDriver::Click(dialog->_colorPickButtonsObjects.at(5)->button->gameObject()));
  // The preview changes with the pick alone, before anything is applied.
  EXPECT_EQ(dialog->_coloredBuildingImage->sprite(), TeamColorController::Instance->TeamColorPaletteObj.BuildingSprites.at(5));
  ASSERT_TRUE(UiDriver::Click(dialog->_applyButton->gameObject()));
  ASSERT_TRUE(Closed<PopUpColorPickingDialog>());
  EXPECT_EQ(*Worn(_me.id), Palette(5));
  // The default 0 differs from the expected 5, so a missing key fails the check as well.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerTeamColor", 0), 5);

  Restart();
  ASSERT_FALSE(HasFatalFailure());
  // The reloaded scene has to put up the building again before its colour can be read.
  ASSERT_TRUE(RunUntil([&] { return Worn(_me.id).has_value(); }));
  // The lookup goes by street slot, not by player id.
  EXPECT_EQ(TeamColorController::GetColorId(kMySlot), 5);
  EXPECT_EQ(*Worn(_me.id), Palette(5));
}

TEST_F(DialogsE2E, ABuildingAnotherRaiderTookOnAPointThePlayerCouldRaidShowsTheLossNotice) {
  // Neighbouring streets share the cells at their edges: the victim's kiosk (slot 1, point 1) stands in the cell
  // of the raider's point 12, and the raider's free point 1 (slot 2) in the cell of the player's free point 12.
  const Player victim = MakePlayer("victim", "pw-victim", "<b>Eve</b> & Co", 1);
  // Both neighbours are made before the client starts, so their streets are there when it loads
  // the scene.
  const Player raider = MakePlayer("raider", "pw-raider", "Raider", 2, false);
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  BuildPoint* target = BuildPoint::GetBuildPointByOwnerAndPos(raider.id, 1, 1);
  // Checks the geometry the test rests on: the raider's point is raidable by the player as well
  // and still empty.
  ASSERT_TRUE(target && target->IsBuildPointRaidableByClient() && target->GetBuildInstanceItemId(false).empty())
      << "the raider has a free point in a cell shared with the player";
  BuildPoint* kiosk = BuildPoint::GetBuildPointByOwnerAndPos(victim.id, 1, 1);
  ASSERT_TRUE(RunUntil([&] { return !kiosk->GetBuildInstanceItemId(false).empty(); }));
  // The id is taken before the raid, since the kiosk's point need not hold the building
  // afterwards; both order requests are addressed by it.
  const std::string build = kiosk->GetBuildInstanceItemId(false);

  // The raider orders, waits for the order to be active and takes the building onto his point.
  Document order = Server().Control("/raidorders/" + build + "/create", {{"token", raider.token}});
  ASSERT_EQ(order.value("status", ""), "ok") << order.dump();
  // An empty object yields "" for the status, so the loop below makes at least one attempt.
  Document applied = Document::object();
  // The order is refused until it is active, so applying is retried: 20 attempts with 300 ms
  // before each give it about six seconds. The loop stops at the first "ok", and the last reply is
  // kept for the failure message.
  for (int attempt = 0; attempt < 20 && applied.value("status", "") != "ok"; ++attempt) {
    RunUntil([] { return false; }, std::chrono::milliseconds(300));
    applied = Server().Control("/raidorders/" + build + "/apply",
                               {{"token", raider.token}, {"streetId", raider.streetId},
                                {"position", {{"x", 1}, {"y", target->CrutchYCoord()}, {"angle", 0}}}});
  }
  ASSERT_EQ(applied.value("status", ""), "ok") << applied.dump();

  // The player does nothing here; the notice must come up by itself after the raider's success.
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopUpSimpleOk::Instance); }, std::chrono::seconds(10)));
  PopUpSimpleOk* notice = PopUpSimpleOk::Instance.get();
  EXPECT_EQ(notice->gameObject()->name(), "RaidAttackerLosing(Clone)");
  // The window may exist before its text is filled in, so the text is awaited separately.
  ASSERT_TRUE(RunUntil([&] { return !notice->_infoText->text().empty(); }));
  // The victim's name contains markup characters on purpose. They must appear literally in the
  // plain text; had the name been read as markup, the tags would be missing here.
  EXPECT_EQ(notice->_infoText->plainText(), "Another raider took this building of <b>Eve</b> & Co first.");
  RunUntil([] { return false; }, std::chrono::milliseconds(600));  // past the fade-in
  ASSERT_TRUE(UiDriver::Click(notice->_hideButtons.front()->gameObject()));
  EXPECT_TRUE(Closed<PopUpSimpleOk>());
}

}  // namespace
