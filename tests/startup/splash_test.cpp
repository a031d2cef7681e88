/*
 * Checks the two parts of the splash that follow the start-up events: the loading bar and the
 * version line. LoadingSlider moves its slider when an event is raised, and MainSplashScreen
 * writes the client and server versions when the perks catalogue event arrives. Events and
 * settings are static, so the teardown resets them for the next test.
 */
#include <gtest/gtest.h>

#include "core/account/loading_slider.h"
#include "core/account/main_splash_screen.h"
#include "core/account/network_controller.h"
#include "core/account/settings_controller.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "tests/support/engine_fixture.h"

namespace {

class SplashTest : public eng::testing::EngineTest {
 protected:
  void TearDown() override {
    NetworkController::OnLoginDone.RemoveAll();
    NetworkController::OnPerksCatalogGetDone.RemoveAll();
    SettingsController::SettingsResponse = {};
    EngineTest::TearDown();
  }
};

TEST_F(SplashTest, EachStartUpEventMovesTheBarAQuarterOfTheWayAt60Fps) {
  auto canvas = eng::ui::UiNode::CreateCanvas("Canvas");
  auto bar = canvas.Child("Bar");
  auto* slider = bar.Add<eng::ui::Slider>();
  bool earlierListenerCalled = false;
  NetworkController::OnLoginDone.Add([&] { earlierListenerCalled = true; });
  bar.Add<LoadingSlider>()->_slider = slider;

  Frames(1, 1.0 / 60);
  NetworkController::OnLoginDone.Raise();
  // Enabling the bar empties the event's listener list, so whoever wants the event must subscribe
  // after the bar exists.
  EXPECT_FALSE(earlierListenerCalled);
  // Login aims at 0.05, and a quarter of the way from 0 is 0.0125. The next event aims at 1 and
  // adds a quarter of the remaining 0.9875, giving about 0.259.
  EXPECT_NEAR(slider->value(), 0.05f * 0.25f, 1e-6f);
  NetworkController::OnCrossRoadsAndPathsCalculationsDone.Raise();
  float afterLogin = 0.05f * 0.25f;
  EXPECT_NEAR(slider->value(), afterLogin + (1.0f - afterLogin) * 0.25f, 1e-6f);

  Frames(1, 1.0 / 10);  // a slow frame moves all the way
  NetworkController::OnCrossRoadsAndPathsCalculationsDone.Raise();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(SplashTest, VersionLineIsColouredByWhetherTheServerVersionMatches) {
  struct Case {
    int serverVersion;
    const char* text;
    bool production;
  } cases[] = {{8, "Client: 8\nServer: 8", true}, {9, "Client: 8\nServer: 9", false}, {0, "Client: 8\nServer: 0", false}};
  for (const auto& c : cases) {
    auto canvas = eng::ui::UiNode::CreateCanvas("Canvas");
    auto* splash = canvas.Add<MainSplashScreen>();
    splash->_productionColor = eng::Color(0, 1, 0, 1);
    splash->_wrongVersionColor = eng::Color(1, 0, 0, 1);
    auto* info = canvas.Child("Info").AddText("");
    splash->_buildInfoArea = info;
    splash->Show();
    // The client is at version 8, so only 8 gets the production colour; 0 counts as a mismatch
    // here.
    SettingsController::SettingsResponse.data.version = c.serverVersion;
    NetworkController::OnPerksCatalogGetDone.Raise();
    EXPECT_EQ(info->text(), c.text);
    EXPECT_EQ(info->color(), c.production ? splash->_productionColor : splash->_wrongVersionColor) << c.serverVersion;
    splash->Hide();
    EXPECT_FALSE(MainSplashScreen::Instance);
    NetworkController::OnPerksCatalogGetDone.Raise();  // no listener left on a hidden splash
    Frames(1);
  }
}

}  // namespace
