#pragma once
// The tutorials with the game's templates and texts on a 1080 x 1920 screen, against the scripted game server,
// signed in and past the start-up; the game clock runs by the frames the test drives.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/account/network_controller.h"
#include "core/ui/abstract_window.h"
#include "core/ui/layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_node.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/scripted_transport.h"
#include "tests/support/ui_fixture.h"
#include "tutorial/helper_controller.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutorial_machine.h"

namespace test {

class OnboardingTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    eng::Settings::Set("server.api", "https://game.test");
    PrepareClient();
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    LoadNetworkScene();
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.token = "secret-token";
    LoginController::LoginResponse.data.balance = 5000;  // the HUD's show brings no survival offer
    _firstSave = _server.RequestsTo("/user/edit").size();
  }
  void TearDown() override {
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    UiTest::TearDown();
    eng::Settings::Unset("server.api");
  }
  static void FinishStartUp() { NetworkController::Instance->MarkInitDoneForTests(); }
  // Waits up to waitFrames for the curator's message, checks its text and taps its OK button; settleFrames run
  // after the tap.
  static bool AnswerCurator(const char* key, int waitFrames, int settleFrames = 0) {
    for (int frame = 0; frame < waitFrames && !TutorPopUpCurator::Instance; ++frame) Frames(1);
    if (!TutorPopUpCurator::Instance) return false;
    Frames(30);
    if (TutorPopUpCurator::Instance->_messageTextArea->text() != eng::Localization::Get(key)) return false;
    if (!eng::ui::UiDriver::Click(TutorPopUpCurator::Instance->GetOkButton()->gameObject())) return false;
    Frames(settleFrames);
    return true;
  }
  // "Tutorials" with the machine; units go below it.
  static TutorialMachine* MakeMachine() {
    return eng::GameObject::Create("Tutorials")->AddComponent<TutorialMachine>();
  }
  template <class T>
  static T* AddUnit(TutorialMachine* machine, const std::string& name) {
    eng::GameObject* object = eng::GameObject::Create(name);
    object->transform()->SetParent(machine->transform());
    T* unit = object->AddComponent<T>();
    unit->TutorialName = name;
    return unit;
  }

  // The progress list of the profile.
  static void StoreSteps(const std::vector<MainTutorialController::TutorScenario>& records) {
    LoginController::LoginResponse.data.guide.clear();
    for (const auto& record : records)
      LoginController::LoginResponse.data.guide.push_back(eng::json::RawValue{eng::json::ToJson(record)});
  }
  // Scenarios 0 to last completed, and scenario last + 1 at step (none stored for -1).
  static void StoreCompletedUpTo(int last, int step) {
    std::vector<MainTutorialController::TutorScenario> records;
    for (int id = 0; id <= last; ++id) records.push_back({id, 100, true, 0});
    if (step >= 0) records.push_back({last + 1, step, false, 0});
    StoreSteps(records);
  }
  // The steps of scenario id in the saves sent since the set-up.
  std::vector<int> SavedSteps(int id) const {
    std::vector<int> steps;
    const auto sent = _server.RequestsTo("/user/edit");
    for (size_t i = _firstSave; i < sent.size(); ++i) {
      const eng::json::Document guide = eng::json::Parse(sent[i].body).value()["guide"];
      for (const auto& record : guide)
        if (record.value("Id", -1) == id) steps.push_back(record.value("Step", -1));
    }
    return steps;
  }
  // The pointer hand with one tap figure, as the scene makes it.
  static HelperController* MakeHand() {
    eng::ui::UiNode canvas = eng::ui::UiNode::CreateCanvas("TutorialHand");
    auto* hand = canvas.Add<HelperController>();
    eng::ui::UiNode figure = canvas.Child("Tap").Anchors({0, 0}, {0, 0}).Size({150, 200});
    figure.object()->SetActive(false);
    hand->_gestures.emplace_back(figure.rect());
    return hand;
  }
  // Where the hand's tap figure stands; none while it is hidden.
  static std::optional<eng::Vector3> HandAt() {
    if (!HelperController::Instance || HelperController::Instance->_gestures.empty()) return std::nullopt;
    eng::Transform* figure = HelperController::Instance->_gestures.front().get();
    if (!figure || !figure->gameObject()->activeSelf()) return std::nullopt;
    return figure->position();
  }

  eng::TempDataDir _dataDir;
  ScriptedTransport _server;
  size_t _firstSave = 0;  // saves of earlier cases of a table
};

}  // namespace test
