#pragma once
// The scripted tutorials with the game's templates and texts, against the scripted game server: the scripts
// run as frame tasks of one scene object, and the player answers what they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/account/main_tutorial_controller.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/json/json_write.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "hud/main_main_hud.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutor_pop_up_gesture.h"

namespace test {

class ScriptedTutorialTest : public OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    eng::Input::Install();
    if (!_saveReply.empty()) _server.Answer("/user/edit", ScriptedTransport::Ok(_saveReply));
    if (_saveReply.empty()) _server.Answer("/user/edit", ScriptedTransport::Never());
    _host = eng::GameObject::Create("ScriptedScripts")->AddComponent<eng::Component>();
  }
  void TearDown() override {
    MainMainHUD::SetMainHudCondition(std::nullopt);
    OnboardingTest::TearDown();
  }
  // The script as a frame task of the scene's tutorial object.
  eng::TaskHandle Run(eng::Task script) {
    return _host->StartCoroutine(std::move(script));
  }
  static void Store(int id, int step, bool completed) {
    StoreSteps({MainTutorialController::TutorScenario{id, step, completed, 0}});
  }
  // The curator's text as its key among the keys given; its whole text otherwise.
  static std::string Named(const std::string& text, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
      if (eng::Localization::Get(key) == text) return key;
    return text;
  }
  // Waits up to frames for the curator, then answers it with OK; its text, or "" when none came.
  static std::string AnswerCurator(int frames = 120) {
    for (int frame = 0; frame < frames && !TutorPopUpCurator::Instance; ++frame) Frames(1);
    eng::Handle<TutorPopUpCurator> curator = TutorPopUpCurator::Instance;
    if (!curator) return "";
    Frames(30);  // past the fade-in
    if (!curator) return "";
    const std::string text = curator->_messageTextArea->text();
    eng::ui::UiDriver::Click(curator->GetOkButton()->gameObject());
    Frames(2);
    return text;
  }
  static std::string GestureText() {
    return TutorPopUpGesture::Instance ? TutorPopUpGesture::Instance->_messageTextArea->text() : "";
  }
  static bool ShowMainHud() {
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    for (int frame = 0; frame < 120 && !MainMainHUD::Instance; ++frame) Frames(1);
    return static_cast<bool>(MainMainHUD::Instance);
  }

  eng::Component* _host = nullptr;
  // The profile the server answers each save with; none: the saves are not answered.
  std::string _saveReply = R"({"_id":"u1","token":"secret-token"})";
};

}  // namespace test
