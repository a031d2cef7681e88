// A new player's first start against the local game server: the intro slides and the first onboarding
// scenario with its three profile dialogs, each step kept on the server over a restart, and the skip button.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/account/login_controller.h"
#include "core/ui/abstract_window.h"
#include "core/ui/color_pick_button.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "hud/avatar_toggle.h"
#include "hud/main_main_hud.h"
#include "screens/pop_up_change_name_dialog.h"
#include "screens/pop_up_color_picking_dialog.h"
#include "screens/pop_up_profile_pic_change_dialog.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"
#include "tutorial/pop_up_intro.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutorial_machine.h"
#include "world/team_color_controller.h"

namespace {

using eng::json::Document;
using eng::ui::UiDriver;
using namespace std::chrono_literals;

class OnboardingE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    test::PrepareDevice("onboarding-device-");
  }
  void TearDown() override {
    GameServerTest::TearDown();
    test::ForgetDevice();
  }

  static void StartUp() {
    test::StartUpScene().Tutorials().OwnerLabels().Load();
    ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit() && TeamColorController::IsAllInitilized(); }, 30s));
    _token = LoginController::LoginResponse.data.token;
  }
  // The app quits (the preferences file is closed) and starts again.
  static void Restart() {
    eng::PlayerPrefs::Shutdown();
    eng::Engine::ReloadScene();
    // The old scene's state goes first, so that nothing of it is taken for the new start.
    ASSERT_TRUE(RunUntil([] { return !TeamColorController::IsAllInitilized(); }));
    ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit() && TeamColorController::IsAllInitilized(); }, 30s));
  }
  static void Wait(std::chrono::milliseconds time) {
    RunUntil([] { return false; }, time);
  }
  // Taps the intro's next button once each slide has settled, until the intro has closed.
  static void PageThroughTheIntro() {
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopUpIntro::Instance); }, 10s));
    for (int slide = 0; slide < 3; ++slide) {
      PopUpIntro* intro = PopUpIntro::Instance.get();
      ASSERT_NE(intro, nullptr);
      ASSERT_TRUE(RunUntil([intro, slide] { return intro->_intros[static_cast<size_t>(slide)].IsComplete(); }));
      Wait(700ms);  // the button slides in
      ASSERT_TRUE(UiDriver::Click(intro->_nextButton->gameObject()));
    }
    EXPECT_FALSE(PopUpIntro::Instance);
  }
  // Waits for the curator's message of that key and answers it with OK.
  static void AnswerCurator(const std::string& key) {
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(TutorPopUpCurator::Instance); }, 15s)) << key;
    Wait(600ms);  // past the fade-in
    TutorPopUpCurator* curator = TutorPopUpCurator::Instance.get();
    ASSERT_NE(curator, nullptr);
    EXPECT_EQ(curator->_messageTextArea->text(), eng::Localization::Get(key));
    ASSERT_TRUE(UiDriver::Click(curator->GetOkButton()->gameObject()));
  }
  template <class T>
  static T* Opened(eng::Handle<T>& instance) {
    EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(instance); }));
    Wait(600ms);
    return instance.get();
  }
  template <class T>
  static bool Closed() {
    return RunUntil([] { return eng::GameObject::FindObjectsOfType<T>().empty(); });
  }
  static void ChooseName(const std::string& name) {
    PopUpChangeNameDialog* dialog = Opened(PopUpChangeNameDialog::Instance);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(UiDriver::Click(dialog->_textInput->gameObject()));
    eng::ui::InputField::Focused()->TypeText(name);
    Wait(100ms);
    ASSERT_TRUE(UiDriver::Click(dialog->_saveButton->gameObject()));
    ASSERT_TRUE(Closed<PopUpChangeNameDialog>());
  }
  static Document ServerProfile() {
    // A profile edit that changes nothing answers with the whole stored profile, the tutorial list with it.
    Document reply = Server().Control("/user/edit", {{"token", _token}});
    EXPECT_TRUE(reply.contains("data")) << reply.dump();
    return reply;
  }
  // The server's record of a scenario.
  static std::optional<Document> ServerRecord(int id) {
    const Document profile = ServerProfile();
    for (const auto& record : profile["data"]["guide"])
      if (record.value("Id", -1) == id) return record;
    return std::nullopt;
  }
  static int ServerStep(int id) {
    auto record = ServerRecord(id);
    return record ? record->value("Step", -1) : 0;
  }
  // Nothing of the tutorials shows for a while.
  static void NothingShows() {
    EXPECT_FALSE(RunUntil([] { return PopUpIntro::Instance || TutorPopUpCurator::Instance || PopUpLayerController::CurrentPopUpsCount() > 0; },
                          3s));
  }

  eng::TempDataDir _dataDir;
  static inline std::string _token;  // the player's, from his first sign-in
};

TEST_F(OnboardingE2E, ANewPlayerSeesTheIntroAndNamesPaintsAndPicturesHisCompanyStepByStepOnTheServer) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  PageThroughTheIntro();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return ServerStep(0) == 1; }));

  AnswerCurator("tutorial_0_step_1_curator_value");
  ASSERT_TRUE(RunUntil([] { return ServerStep(0) == 2; }));
  AnswerCurator("tutorial_0_step_2_curator_value");
  ChooseName("Northwind");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return ServerStep(0) == 3; }));
  EXPECT_EQ(ServerProfile()["data"].value("name", ""), "Northwind");

  AnswerCurator("tutorial_0_step_3_curator_value");
  PopUpColorPickingDialog* colours = Opened(PopUpColorPickingDialog::Instance);
  ASSERT_NE(colours, nullptr);
  ASSERT_GT(colours->_colorPickButtonsObjects.size(), 4u);
  ASSERT_TRUE(UiDriver::Click(colours->_colorPickButtonsObjects.at(4)->button->gameObject()));
  ASSERT_TRUE(UiDriver::Click(colours->_applyButton->gameObject()));
  ASSERT_TRUE(Closed<PopUpColorPickingDialog>());
  ASSERT_TRUE(RunUntil([] { return ServerStep(0) == 4; }));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerTeamColor", 0), 4) << "the street colour is the device's";

  AnswerCurator("tutorial_0_step_4_curator_value");
  PopUpProfilePicChangeDialog* pictures = Opened(PopUpProfilePicChangeDialog::Instance);
  ASSERT_NE(pictures, nullptr);
  AvatarToggle* third = nullptr;
  for (AvatarToggle* avatar : pictures->gameObject()->GetComponentsInChildren<AvatarToggle>())
    if (avatar->_id == 3) third = avatar;
  ASSERT_NE(third, nullptr);
  ASSERT_TRUE(UiDriver::Click(third->_button->gameObject()));
  ASSERT_TRUE(UiDriver::Click(pictures->_hideButton->gameObject()));
  ASSERT_TRUE(Closed<PopUpProfilePicChangeDialog>());

  ASSERT_TRUE(RunUntil([] {
    auto record = ServerRecord(0);
    return record && record->value("Step", -1) == 5 && record->value("Completed", false);
  }));
  EXPECT_EQ(ServerProfile()["data"].value("logo", -1), 3);
  EXPECT_TRUE(MainMainHUD::Instance);
  EXPECT_TRUE(RunUntil([] { return !MainMainHUD::GetMainHudCondition().has_value(); }))
      << "the finished scenario leaves the HUD open";
  NothingShows();

  Restart();
  ASSERT_FALSE(HasFatalFailure());
  NothingShows();
}

TEST_F(OnboardingE2E, APlayerWhoLeftHalfWayGoesOnAtTheStepSavedOnTheServer) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  PageThroughTheIntro();
  ASSERT_FALSE(HasFatalFailure());
  AnswerCurator("tutorial_0_step_1_curator_value");
  AnswerCurator("tutorial_0_step_2_curator_value");
  ChooseName("Halfway");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return ServerStep(0) == 3; }));
  // Gone in the middle of the colour step's message.
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(TutorPopUpCurator::Instance); }, 15s));

  Restart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(ServerStep(0), 3);
  AnswerCurator("tutorial_0_step_3_curator_value");
  EXPECT_TRUE(Opened(PopUpColorPickingDialog::Instance)) << "the colour step, without the intro again";
  EXPECT_FALSE(PopUpIntro::Instance);
}

TEST_F(OnboardingE2E, TheSkipButtonCompletesEveryScenarioOnTheServerAndNothingMoreShows) {
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopUpIntro::Instance); }, 10s));
  eng::GameObject* skip = UiDriver::Find(eng::GameObject::Find("TutorialSkip"), "SkipTutorial");
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(RunUntil([skip] { return skip->activeInHierarchy(); }));
  ASSERT_TRUE(UiDriver::Click(skip));

  ASSERT_TRUE(RunUntil([] {
    const Document guide = ServerProfile()["data"]["guide"];
    return guide.size() == 20;
  }));
  const Document guide = ServerProfile()["data"]["guide"];
  for (int id = 0; id < 20; ++id) {
    EXPECT_EQ(guide[static_cast<size_t>(id)].value("Id", -1), id);
    EXPECT_EQ(guide[static_cast<size_t>(id)].value("Step", -1), 100);
    EXPECT_TRUE(guide[static_cast<size_t>(id)].value("Completed", false));
  }
  NothingShows();
  EXPECT_TRUE(MainMainHUD::Instance);
  EXPECT_FALSE(skip->activeInHierarchy());

  Restart();
  ASSERT_FALSE(HasFatalFailure());
  NothingShows();
  EXPECT_EQ(ServerProfile()["data"]["guide"].size(), 20u);
}

}  // namespace
