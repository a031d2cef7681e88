// Tutorial progress kept in the profile on the local game server.
#include <gtest/gtest.h>

#include <random>

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/settings.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/game_server_fixture.h"

namespace {

// Saves tutorial steps through the client, starts the client again within the same test and checks
// that the steps come back from the server. SetUp registers the device's player and performs the
// first start; the test then saves, calls StartClient once more and reads the progress again. The
// device id stays the same across both starts, which is what leads back to the same profile.
class TutorialProgressE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    eng::Settings::Set("device.id", "e2e-device-" + std::to_string(std::random_device()()));
    // The player must exist before StartClient, which signs in without falling back to a sign-up.
    Server().Control("/_control/players",
                     {{"login", LoginController::DeviceLogin()}, {"password", LoginController::DevicePassword()}});
    StartClient();
  }
  void TearDown() override {
    GameServerTest::TearDown();
    eng::Settings::Unset("device.id");
  }
  // A fresh start of the client: no profile in memory, a new scene, a new sign-in.
  void StartClient() {
    test::PrepareClient();
    test::LoadNetworkScene();
    bool signedIn = false;
    // The failure callback is empty, so a refusal appears as the wait below timing out.
    LoginController::Login([&signedIn] { signedIn = true; }, {});
    ASSERT_TRUE(RunUntil([&signedIn] { return signedIn; }));
  }

  eng::TempDataDir _dataDir;
};

TEST_F(TutorialProgressE2E, ASavedStepSurvivesARestart) {
  eng::TaskHandle first = NetworkController::Instance->StartCoroutine(MainTutorialController::SetScenarioStep(9, 2, false));
  // The first save has to end before the second starts, because the order of the saves decides the
  // index checked at the end.
  ASSERT_TRUE(RunUntil([&first] { return !first.IsRunning(); }));
  eng::TaskHandle second = NetworkController::Instance->StartCoroutine(MainTutorialController::SetScenarioStep(0, 5, true));
  ASSERT_TRUE(RunUntil([&second] { return !second.IsRunning(); }));
  // Read before the restart, so the later comparison shows that the time was restored and not set
  // anew.
  const int64_t savedAt = MainTutorialController::GetScenarioLastSaveTime();
  EXPECT_GT(savedAt, 1600000000);

  StartClient();
  EXPECT_EQ(MainTutorialController::GetScenarioStep(9), 2);
  EXPECT_FALSE(MainTutorialController::GetScenarioCompleted(9));
  EXPECT_EQ(MainTutorialController::GetScenarioStep(0), 5);
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(0));
  EXPECT_EQ(MainTutorialController::GetScenarioLastSaveTime(), savedAt);
  int index = -1;
  MainTutorialController::TutorScenario record;
  ASSERT_TRUE(MainTutorialController::GetTutorScenarioById(0, record, index));
  // Scenario 9 was saved first and holds index 0, so scenario 0 follows at 1; a list sorted by id
  // would give 0.
  EXPECT_EQ(index, 1) << "the list keeps its order";
}

}  // namespace
