// A neighbour's record that the server stored as sent keeps nobody of the region out: a street name holding a
// lone UTF-16 surrogate is read with U+FFFD in its place.
#include <gtest/gtest.h>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/log.h"
#include "game/streets_controller.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"

namespace {

class PoisonedStreetE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    test::PrepareDevice("poisoned-street-");
  }
  void TearDown() override {
    GameServerTest::TearDown();
    test::ForgetDevice();
  }

  eng::TempDataDir _dataDir;
};

TEST_F(PoisonedStreetE2E, ALoneSurrogateInANeighboursStreetNameDoesNotStopTheStartUp) {
  // Stored through the control interface: the game's own street route may refuse such a name.
  eng::json::Document reply = Server().ControlText(
      "/_control/players", R"({"login":"poisoner","password":"pw-poisoner","street":{"name":"Dock \ud800 Row"}})");
  ASSERT_EQ(reply.value("status", ""), "ok") << reply.dump();
  const std::string neighbour = reply["data"]["profile"].value("_id", "");
  const std::string region = reply["data"]["profile"].value("regionId", "");

  eng::LogCapture log;
  test::StartUpScene().Load();
  ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, std::chrono::seconds(30)))
      << (YesNoDialog::GetSomeInstance() ? YesNoDialog::GetSomeInstance()->_descTextArea->text() : "no dialog");
  EXPECT_EQ(LoginController::LoginResponse.data.regionId, region) << "the neighbour is of the player's region";
  EXPECT_EQ(YesNoDialog::GetSomeInstance(), nullptr);
  EXPECT_FALSE(log.Contains("Bad server reply"));

  StreetsController::Street street;
  ASSERT_TRUE(StreetsController::GetStreetByOwnerId(neighbour, street));
  EXPECT_EQ(street.name, "Dock \xEF\xBF\xBD Row");
}

}  // namespace
