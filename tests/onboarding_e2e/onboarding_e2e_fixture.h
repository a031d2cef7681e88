#pragma once
// A new player's client against the local game server: the whole city scene with its camera, the tutorials and
// the interface links, signed in on a device of its own; what a player taps through the onboarding, and the
// server's record of his tutorial progress.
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
#include "engine/ui/screen.h"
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
#include "tutorial/tutor_pop_up_gesture.h"
#include "world/build_point.h"
#include "world/city_hud.h"
#include "world/house_cell.h"
#include "world/team_color_controller.h"

namespace test {

using namespace std::chrono_literals;

class OnboardingE2E : public GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    eng::ui::Screen::SetSize(1080, 1920);
    PrepareDevice("onboarding-device-");
  }
  void TearDown() override {
    CityHud::Install(nullptr);
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    GameServerTest::TearDown();
    ForgetDevice();
  }

  static void StartUp() {
    StartUpScene()
        .Camera({.position = eng::Vector3{60, 95, -70}, .fieldOfView = 50, .pixelSize = {{1080, 1920}}})
        .Tutorials()
        .CityView()
        .InterfaceLinks()
        .OwnerLabels()
        .Load();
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
  // The main HUD is shown and takes taps.
  static bool HudShown() {
    return RunUntil([] { return MainMainHUD::Instance && AbstractWindow::ContainsType<MainMainHUD>(); }, 15s);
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
      ASSERT_TRUE(eng::ui::UiDriver::Click(intro->_nextButton->gameObject()));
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
    ASSERT_TRUE(eng::ui::UiDriver::Click(curator->GetOkButton()->gameObject()));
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
    ASSERT_TRUE(eng::ui::UiDriver::Click(dialog->_textInput->gameObject()));
    eng::ui::InputField::Focused()->TypeText(name);
    Wait(100ms);
    ASSERT_TRUE(eng::ui::UiDriver::Click(dialog->_saveButton->gameObject()));
    ASSERT_TRUE(Closed<PopUpChangeNameDialog>());
  }
  static void ChooseColour(size_t index) {
    PopUpColorPickingDialog* colours = Opened(PopUpColorPickingDialog::Instance);
    ASSERT_NE(colours, nullptr);
    ASSERT_GT(colours->_colorPickButtonsObjects.size(), index);
    ASSERT_TRUE(eng::ui::UiDriver::Click(colours->_colorPickButtonsObjects.at(index)->button->gameObject()));
    ASSERT_TRUE(eng::ui::UiDriver::Click(colours->_applyButton->gameObject()));
    ASSERT_TRUE(Closed<PopUpColorPickingDialog>());
  }
  static void ChoosePicture(int id) {
    PopUpProfilePicChangeDialog* pictures = Opened(PopUpProfilePicChangeDialog::Instance);
    ASSERT_NE(pictures, nullptr);
    AvatarToggle* chosen = nullptr;
    for (AvatarToggle* avatar : pictures->gameObject()->GetComponentsInChildren<AvatarToggle>())
      if (avatar->_id == id) chosen = avatar;
    ASSERT_NE(chosen, nullptr);
    ASSERT_TRUE(eng::ui::UiDriver::Click(chosen->_button->gameObject()));
    ASSERT_TRUE(eng::ui::UiDriver::Click(pictures->_hideButton->gameObject()));
    ASSERT_TRUE(Closed<PopUpProfilePicChangeDialog>());
  }
  // Scenario 0 from its start to its end, as a player taps it.
  static void PlayScenarioZero(const std::string& name) {
    PageThroughTheIntro();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    AnswerCurator("tutorial_0_step_1_curator_value");
    AnswerCurator("tutorial_0_step_2_curator_value");
    ChooseName(name);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    AnswerCurator("tutorial_0_step_3_curator_value");
    ChooseColour(4);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    AnswerCurator("tutorial_0_step_4_curator_value");
    ChoosePicture(3);
  }
  static eng::json::Document ServerProfile() {
    // A profile edit that changes nothing answers with the whole stored profile, the tutorial list with it.
    eng::json::Document reply = Server().Control("/user/edit", {{"token", _token}});
    EXPECT_TRUE(reply.contains("data")) << reply.dump();
    return reply;
  }
  // The server's record of a scenario.
  static std::optional<eng::json::Document> ServerRecord(int id) {
    const eng::json::Document profile = ServerProfile();
    for (const auto& record : profile["data"]["guide"])
      if (record.value("Id", -1) == id) return record;
    return std::nullopt;
  }
  static int ServerStep(int id) {
    auto record = ServerRecord(id);
    return record ? record->value("Step", -1) : 0;
  }
  static bool ServerCompleted(int id) {
    auto record = ServerRecord(id);
    return record && record->value("Completed", false);
  }
  // Scenario 1's first hint, the drag hint of the camera lesson.
  static bool CameraHintShown() {
    return RunUntil([] {
      return TutorPopUpGesture::Instance &&
             TutorPopUpGesture::Instance->_messageTextArea->text() == eng::Localization::Get("tutorial_1_step_8_text_value");
    }, 15s);
  }
  // Nothing of the tutorials shows for a while.
  static void NothingShows() {
    EXPECT_FALSE(RunUntil([] { return PopUpIntro::Instance || TutorPopUpCurator::Instance || PopUpLayerController::CurrentPopUpsCount() > 0; },
                          3s));
  }

  eng::TempDataDir _dataDir;
  static inline std::string _token;  // the player's, from his first sign-in
};

}  // namespace test
