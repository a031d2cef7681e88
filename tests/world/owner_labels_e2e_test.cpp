// Against the local game server: after the start-up, the label over a neighbour's street shows his company
// name and avatar as "/user/info" tells them.
#include <gtest/gtest.h>

#include <string>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/game_object.h"
#include "engine/scene3d/sprite_renderer.h"
#include "engine/scene3d/text_mesh.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"
#include "world/build_point.h"
#include "world/house_cell.h"
#include "world/street_player_name.h"
#include "world/street_point.h"

namespace {

using eng::json::Document;

// Compares what a label displays with what was stored on the server through control requests. The
// fixture gives the run its own device and clears the static registries around it, because they
// outlive a scene. The test then makes a second account that owns a street, gives it a logo, loads
// the city and polls until the labels' texts change. The neighbour must exist before the scene
// loads, so that the start-up already finds his street.
class OwnerLabelsE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    test::PrepareDevice("labels-device-");
    PushManager::StartStandIn();
    HouseCell::ClearRegistry();
  }
  void TearDown() override {
    GameServerTest::TearDown();
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    test::ForgetDevice();
  }
  // Null when no slot belongs to the owner; callers assert on that before they touch the label.
  static StreetPlayerName* LabelOver(const std::string& owner) {
    for (StreetPoint* slot : StreetPoint::StreetPoints)
      if (slot->GetOwnerId() == owner) return slot->gameObject()->GetComponentInChildren<StreetPlayerName>(true);
    return nullptr;
  }
  eng::TempDataDir _dataDir;
};

TEST_F(OwnerLabelsE2E, TheNeighboursStreetShowsHisNameAndAvatar) {
  // The random suffix keeps a repeated run from asking for a login that an earlier run already
  // made.
  const std::string login = "labels-neighbour-" + std::to_string(std::random_device()());
  // The name holds an ampersand and a tag, so the check below also covers how markup in a player's
  // name is shown.
  Document made = Server().Control("/_control/players", {{"login", login}, {"password", "pw-" + login}, {"name", "Harbour & <i>Sons</i>"},
                                                         {"level", 4}, {"street", {{"x", 3}}}});
  const std::string neighbour = made["data"]["profile"]["_id"].get<std::string>();
  const std::string token = made["data"]["profile"]["token"].get<std::string>();
  Document edited = Server().Control("/user/edit", {{"token", token}, {"logo", 5}});
  ASSERT_EQ(edited["status"], "ok") << edited.dump();

  test::StartUpScene().Camera().OwnerLabels().Load();
  ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, std::chrono::seconds(30)));

  StreetPlayerName* label = LabelOver(neighbour);
  ASSERT_NE(label, nullptr);
  // The label fills in some time after the start-up, so reading it without this wait would compare
  // an empty text.
  ASSERT_TRUE(RunUntil([&] { return label->_textMesh->text() != ""; }));
  // The ampersand becomes &amp; and each opening bracket &lt;, while closing brackets stay, so the
  // name cannot switch on italics.
  EXPECT_EQ(label->_textMesh->text(), "Harbour &amp; &lt;i>Sons&lt;/i>");
  EXPECT_EQ(label->_avatarIconSpriteRenderer->sprite(), "Avatars/5");
  EXPECT_TRUE(label->_textsAncor->gameObject()->activeInHierarchy());
  // The player's own label names him too.
  StreetPlayerName* mine = LabelOver(LoginController::GetUserId());
  ASSERT_NE(mine, nullptr);
  ASSERT_TRUE(RunUntil([&] { return mine->_textMesh->text() == LoginController::LoginResponse.data.name; }));
}

}  // namespace
