// Team colours after a real start-up against the local game server: two players' streets in two colours,
// and the player's colour choice kept over a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene3d/mesh_filter.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"
#include "world/build_point.h"
#include "world/outline_builder.h"
#include "world/team_color_controller.h"
#include "world/team_color_setter.h"

namespace {

using eng::json::Document;

class TeamColorsE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    test::PrepareDevice("colours-device-");
  }
  void TearDown() override {
    BuildPoint::ClearRegistries();
    GameServerTest::TearDown();
    test::ForgetDevice();
  }

  // A level-3 player with his street at slot x and a finished kiosk on its first plot; his id.
  std::string MakePlayer(const std::string& login, const std::string& password, int x) {
    Document reply = Server().Control("/_control/players", {{"login", login}, {"password", password}, {"level", 3},
                                                            {"balance", 100000}, {"street", {{"x", x}}}});
    const std::string id = reply["data"]["profile"]["_id"].get<std::string>();
    Server().Control("/_control/builds", {{"owner", id}, {"typeId", "kiosk"}, {"built", true},
                                          {"position", {{"x", 1}, {"y", 1}, {"angle", 0}}}});
    return id;
  }
  static void StartUp() {
    test::StartUpScene().Load();
    ASSERT_TRUE(RunUntil([] { return TeamColorController::IsAllInitilized(); }, std::chrono::seconds(30)));
  }
  // The team colour the building on the owner's first plot wears; none while it wears its template.
  static std::optional<eng::Color> Worn(const std::string& owner) {
    BuildPoint* point = BuildPoint::GetBuildPointByOwnerAndPos(owner, 1, 1);
    if (!point || !point->MyTeamColorSetter) return std::nullopt;
    eng::MaterialPtr material = point->MyTeamColorSetter->_meshRenderers.at(0)->sharedMaterial();
    if (!material || !material->HasProperty("_teamColor")) return std::nullopt;
    return material->GetColor("_teamColor");
  }
  static eng::Color Palette(int colorId) {
    return TeamColorController::Instance->TeamColorPaletteObj._teamColors.at(static_cast<size_t>(colorId));
  }
  // The band of the slot; an empty mesh until it is first built.
  static eng::MeshPtr Band(int slot) {
    eng::MeshPtr mesh = TeamColorController::_streetPointsNBuilders.find(slot)->second.outlineBuilder->meshFilter()->sharedMesh();
    return mesh ? mesh : eng::Mesh::Create();
  }

  eng::TempDataDir _dataDir;
};

TEST_F(TeamColorsE2E, TwoPlayersStreetsShowTwoColoursAndThePlayersChoiceSurvivesARestart) {
  const std::string device = eng::Settings::Get("device.id", "");
  const std::string me = MakePlayer(device + "1990", device + "1990_MockSigilKey", 1);
  const std::string neighbour = MakePlayer("painter", "pw-painter", 2);
  StartUp();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Worn(me) && Worn(neighbour); }));
  // First start: the player's street takes colour 0, the neighbour's slot 2 keeps colour 2.
  EXPECT_EQ(*Worn(me), Palette(0));
  EXPECT_EQ(*Worn(neighbour), Palette(2));
  EXPECT_NE(*Worn(me), *Worn(neighbour));
  ASSERT_TRUE(RunUntil([] { return Band(1)->vertexCount() > 0 && Band(2)->vertexCount() > 0; }));
  EXPECT_FLOAT_EQ(Band(1)->colors()[0].r, Palette(0).r);
  EXPECT_FLOAT_EQ(Band(2)->colors()[0].r, Palette(2).r);

  TeamColorController::Instance->ChangePlayerTeamColor(5);
  TeamColorController::Instance->UpdateOutlinesAndBuildingsColors();
  EXPECT_EQ(*Worn(me), Palette(5));
  EXPECT_EQ(*Worn(neighbour), Palette(2));
  ASSERT_TRUE(RunUntil([] { return Band(1)->colors()[0].r == Palette(5).r; }));

  // The app quits (the preferences file is closed) and starts again.
  eng::PlayerPrefs::Shutdown();
  eng::Engine::ReloadScene();
  ASSERT_TRUE(RunUntil([] { return !TeamColorController::IsAllInitilized(); }));
  ASSERT_TRUE(RunUntil([] { return TeamColorController::IsAllInitilized(); }, std::chrono::seconds(30)));
  ASSERT_TRUE(RunUntil([&] { return Worn(me) && Worn(neighbour); }));
  EXPECT_EQ(TeamColorController::GetColorId(1), 5);
  EXPECT_EQ(TeamColorController::GetColorId(5), 1) << "slot 5 takes what the modulo rule gave the player's slot";
  EXPECT_EQ(*Worn(me), Palette(5));
  EXPECT_EQ(*Worn(neighbour), Palette(2));
}

}  // namespace
