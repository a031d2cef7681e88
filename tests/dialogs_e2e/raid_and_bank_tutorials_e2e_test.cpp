// The raid and bank tutorials against the local game server: a player who reaches the raid level is shown the
// raid marker of his neighbour's building and led through the attacker screen to his first order, and at the
// bank level is shown the bank's marker and the bank screen; each lesson is kept on the server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/account/login_controller.h"
#include "core/util/permissions.h"
#include "core/util/player_prefs_extra.h"
#include "engine/core/game_object.h"
#include "engine/scene3d/camera.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "hud/map_input_links.h"
#include "hud/raid_windows.h"
#include "hud/screen_space_marker.h"
#include "screens/bank_dialog.h"
#include "screens/bank_main_hud.h"
#include "screens/feature_window_links.h"
#include "screens/pop_up_level_up.h"
#include "screens/raid_attacker_main_hud.h"
#include "tests/dialogs_e2e/street_players.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/seed_copy.h"
#include "tests/support/seeded_server_fixture.h"
#include "tutorial/helper_controller.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "world/advanched_marker.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/feature_windows.h"
#include "world/team_color_controller.h"

namespace {

namespace fs = std::filesystem;
using eng::json::Document;
using eng::ui::UiDriver;
using namespace std::chrono_literals;

// Raid orders active after a second and a quick rules tick; the server's levels are the client's.
fs::path TutorialsSeed() {
  // The rules are changed in the copied seed and written back before the path is returned, so a
  // server started on that directory reads the quick values. An activation of 1 second spans five
  // ticks of 200 ms.
  const fs::path dir = test::CopySeed("raids");
  Document rules = test::ReadSeedJson(dir / "rules.json");
  rules["tickMilliseconds"] = 200;
  rules["raidActivationSeconds"] = 1;
  rules["streetSecurityBase"] = 1;
  test::WriteSeedJson(dir / "rules.json", rules);
  return dir;
}

// The player's street slot; his neighbour's kiosk on point 1 of the slot before shares a cell with his street.
constexpr int kMySlot = 3;

// Holds two players on neighbouring slots: the client's own at slot 3, one level below the raids
// and without a kiosk, and the victim at slot 2, at the raid level and with one. SetUp only
// creates them on the server; the client itself starts when the test calls StartUp.
class RaidAndBankTutorialsE2E : public test::SeededGameServerTest<TutorialsSeed> {
 protected:
  void SetUp() override {
    SeededGameServerTest::SetUp();
    FeatureWindowLinks::Install();  // as the app does
    MapInputLinks::Install();
    test::PrepareDevice("tutorials-device-");
    // Read after PrepareDevice, because the player's login and password are both built from this
    // id and must belong to the device the client will start with.
    const std::string device = eng::Settings::Get("device.id", "");
    // One level short of the raids, so that the test can watch the level being reached. The last
    // argument leaves out the kiosk.
    _me = test::MakeStreetPlayer(Server(), device + "1990", device + "1990_MockSigilKey", "Corp", kMySlot,
                                 Permissions::RaidsLevel - 1, false);
    _victim = test::MakeStreetPlayer(Server(), "victim", "pw-victim", "Eve", kMySlot - 1, Permissions::RaidsLevel);
    // His onboarding and the other lessons are behind him.
    Document guide = Document::array();
    // Marks 19 of the ids 0 to 20 as completed and leaves out 12 and 15, the two lessons the test
    // later looks up on the server. A lesson left open here could put its own message in front of
    // the ones expected.
    for (int id = 0; id <= 20; ++id)
      if (id != 12 && id != 15) guide.push_back({{"Id", id}, {"Step", 100}, {"Completed", true}, {"LastSaveTime", 0}});
    // A fatal failure in SetUp keeps the test body from running, so a refused edit does not show
    // up later as a puzzling extra message.
    ASSERT_EQ(Server().Control("/user/edit", {{"token", _me.token}, {"guide", guide}}).value("status", ""), "ok");
  }
  void TearDown() override {
    // Registries, markers and installed windows are reached through static calls and would carry
    // over into the next test. They are cleared while the server fixture is still up, and the
    // device is forgotten last.
    BuildPoint::ClearRegistries();
    ScreenSpaceMarker::ResetForTests();
    RaidWindows::Install(nullptr);
    FeatureWindows::Install(nullptr);
    SeededGameServerTest::TearDown();
    test::ForgetDevice();
  }
  // Loads the city scene and waits for the HUD, the team colours and the socket connection
  // together. A failed ASSERT leaves only this helper, so the caller has to check HasFatalFailure
  // before going on; the same holds for ReachLevel.
  void StartUp() {
    test::StartUpScene().Camera({.pixelSize = {{1080, 1920}}}).Tutorials().CityView().OwnerLabels().Load();
    ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && TeamColorController::IsAllInitilized() &&
                                      WebSocketController::Instance && WebSocketController::Instance->IsConnected(); },
                         30s));
    // He has seen the attacker screen's introduction before.
    PlayerPrefsExtra::SetObject<bool>(RaidAttackerMainHUD::_prefsWasOpenInfo, true);
  }
  // The server raises his level; he closes the level-up notice.
  void ReachLevel(int level) {
    // The level is raised on the server, and the client must learn of it by itself: first its
    // login data shows the new level, then the notice appears. The helper returns only when no
    // notice is left, so none can stand in the way of the next message or click.
    Server().Control("/_control/players/grant", {{"userId", _me.id}, {"level", level}});
    ASSERT_TRUE(RunUntil([level] { return LoginController::LoginResponse.data.level == level; }, 10s));
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopUpLevelUp::Instance); }, 5s));
    Wait(700);
    ASSERT_TRUE(UiDriver::Click(PopUpLevelUp::Instance->_hideButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectsOfType<PopUpLevelUp>().empty(); }));
  }
  // The condition is never true, so the timeout is the length of the pause: Wait(700) keeps frames
  // running for 700 ms of real time and ignores the result.
  static void Wait(int ms) { RunRealTime([] { return false; }, std::chrono::milliseconds(ms)); }
  // Waits for the curator's message, compares it with the localized text of the key, presses OK
  // and waits for that message to go. The key is printed when no message comes, which tells the
  // steps of a lesson apart.
  static void AnswerCurator(const std::string& key) {
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(TutorPopUpCurator::Instance); }, 20s)) << key;
    Wait(700);
    TutorPopUpCurator* curator = TutorPopUpCurator::Instance.get();
    ASSERT_NE(curator, nullptr);
    EXPECT_EQ(curator->_messageTextArea->text(), eng::Localization::Get(key));
    // Follows this one pop-up instead of Instance. If the next message opens at once, Instance may
    // never be seen empty, while the handle still turns false when the answered pop-up is
    // destroyed.
    eng::Handle<TutorPopUpCurator> answered(curator);
    ASSERT_TRUE(UiDriver::Click(curator->GetOkButton()->gameObject()));
    // The next message may follow at once.
    ASSERT_TRUE(RunUntil([answered] { return !answered; }));
  }
  // The counterpart of AnswerCurator for the bank lesson, whose messages come in a BankDialog. The
  // steps and the use of the handle are the same; only the text is read through the driver.
  static void AnswerBank(const std::string& key) {
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(BankDialog::Instance); }, 20s)) << key;
    Wait(700);
    BankDialog* dialog = BankDialog::Instance.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(UiDriver::ReadText(dialog->_message->gameObject()), eng::Localization::Get(key));
    eng::Handle<BankDialog> answered(dialog);
    ASSERT_TRUE(UiDriver::Click(dialog->GetOkButton()->gameObject()));
    ASSERT_TRUE(RunUntil([answered] { return !answered; }));
  }
  // The pointer hand is shown at the marker's place on the screen (within a few pixels: the camera glides
  // onto the marker meanwhile).
  static bool HandOnMarker(const BuildingMarker* marker) {
    // Rewritten on each pass, so a failure prints the positions of the last look and not the whole
    // history.
    std::string seen;
    const bool on = RunUntil([marker, &seen] {
      if (!HelperController::Instance || !marker) return false;
      // Worked out anew on each pass, because the marker's place on the screen shifts while the
      // camera moves.
      const eng::Vector3 at = eng::Camera::main()->WorldToScreenPoint(marker->transform()->position());
      seen = "marker at " + std::to_string(at.x) + "," + std::to_string(at.y) + ";";
      for (const auto& figure : HelperController::Instance->_gestures) {
        // Gestures that are missing or switched off are passed over; only a figure being shown can
        // count as the hand.
        if (!figure || !figure->gameObject()->activeSelf()) continue;
        seen += " hand at " + std::to_string(figure->position().x) + "," + std::to_string(figure->position().y);
        // The distance must be under 8 pixels. With the marker at 540,960 a hand at 545,965 is
        // about 7.1 away and passes, while one at 546,966 is about 8.5 away and does not.
        if (eng::Vector2(figure->position().x - at.x, figure->position().y - at.y).magnitude() < 8) return true;
      }
      return false;
    }, 10s);
    EXPECT_TRUE(on) << seen;
    return on;
  }
  // The marker is looked up again after the pause, so the click goes to whatever marker holds the
  // key at that moment.
  static void TapScreenMarker(const std::string& key) {
    ASSERT_TRUE(RunUntil([&key] { return ScreenSpaceMarker::GetKeyedMarker(key) != nullptr; }, 10s)) << key;
    Wait(300);
    ASSERT_TRUE(UiDriver::Click(ScreenSpaceMarker::GetKeyedMarker(key)->_button->gameObject()));
  }
  // An edit that carries nothing but the token serves as a read: the reply brings the profile with
  // its guide list. The result is empty when the list has no record with this id.
  std::optional<Document> ServerRecord(int id) {
    Document profile = Server().Control("/user/edit", {{"token", _me.token}});
    for (const auto& record : profile["data"]["guide"])
      if (record.value("Id", -1) == id) return record;
    return std::nullopt;
  }
  // Asks the server again on each pass for up to 10 seconds. A missing record, or one without the
  // flag, counts as not completed yet.
  bool ServerCompleted(int id) {
    return RunUntil([this, id] {
      auto record = ServerRecord(id);
      return record && record->value("Completed", false);
    }, 10s);
  }

  eng::TempDataDir _dataDir;
  test::StreetPlayer _me, _victim;
};

TEST_F(RaidAndBankTutorialsE2E, AtTheRaidLevelTheRaidLessonPointsAtTheMarkerAndAtTheBankLevelTheBankLessonAtTheBank) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  BuildPoint* kiosk = BuildPoint::GetBuildPointByOwnerAndPos(_victim.id, 1, 1);
  ASSERT_NE(kiosk, nullptr);
  // The kiosk's record has to be in before the silence below means anything: without a building to
  // raid, the lesson would have nothing to point at.
  ASSERT_TRUE(RunRealTime([kiosk] { return !kiosk->GetBuildInstanceItemId(false).empty(); }));
  // Takes the full 6 seconds when it passes, since it waits for a message that must not come.
  EXPECT_FALSE(RunUntil([] { return static_cast<bool>(TutorPopUpCurator::Instance); }, 6s)) << "nothing below the raid level";

  ReachLevel(Permissions::RaidsLevel);
  ASSERT_FALSE(HasFatalFailure());
  BuildingMarker* raid = kiosk->GetBuildingMarker();
  // The marker turns into the raid marker only after the level is reached, and its key is used for
  // the tap further down.
  ASSERT_TRUE(RunUntil([raid] { return raid->GetActualType() == BuildingMarker::ActualType::RaidAttack; }, 10s));
  AnswerCurator("tutorial_12_1_curator_value");
  ASSERT_TRUE(HandOnMarker(raid)) << "the hand on the neighbour's raid marker";
  TapScreenMarker(raid->GetKey());
  AnswerCurator("tutorial_12_2_curator_value");
  // The keys do not follow their numbers: 12_4 is answered before the attack is ordered and 12_3
  // after it.
  AnswerCurator("tutorial_12_4_curator_value");
  RaidAttackerMainHUD* attacker = RaidAttackerMainHUD::Instance.get();
  ASSERT_NE(attacker, nullptr);
  ASSERT_TRUE(RunRealTime([attacker] { return attacker->_attackButton->interactable(); }));
  ASSERT_TRUE(UiDriver::Click(attacker->_attackButton->gameObject()));
  AnswerCurator("tutorial_12_3_curator_value");
  // Not fatal, so the bank half still runs and reports its own result if this record is missing.
  EXPECT_TRUE(ServerCompleted(12));

  // The bank stands on his street; at its level the bank lesson leads to it.
  Document bank = Server().Control("/_control/builds", {{"owner", _me.id}, {"typeId", "bank"}, {"position", {{"x", 1}, {"y", 2}}}});
  ASSERT_EQ(bank.value("status", ""), "ok") << bank.dump();
  // The bank's marker must be there before the level is raised, because the lesson starts with the
  // level and then points the hand at this marker.
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(BankMarker::Instance); }, 10s));
  ReachLevel(Permissions::BankDepositLevel);
  ASSERT_FALSE(HasFatalFailure());
  AnswerBank("tutorial_15_1_curator_value");
  ASSERT_TRUE(HandOnMarker(BankMarker::Instance.get())) << "the hand on the bank";
  TapScreenMarker("BankMarker");
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(BankMainHUD::Instance); }, 10s));
  AnswerBank("tutorial_15_2_curator_value");
  EXPECT_TRUE(ServerCompleted(15));
}

}  // namespace
