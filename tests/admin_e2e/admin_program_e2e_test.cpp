// The admin program against the local game server, started as its command starts it: it signs in from the
// environment, creates a perk pair and a building type through its screens, and the player's client finds
// them in the building store after a start of its own. A player's token opens no admin path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/input_axes.h"
#include "app/templates/reference_layout.h"
#include "core/account/login_controller.h"
#include "core/services/push_manager.h"
#include "engine/http/web_request.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/screen_fit.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_catalog_controller.h"
#include "game/perks_catalog_controller.h"
#include "hud/building_hud_unit.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "hud/map_input_links.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/city_hud.h"
#include "world/house_cell.h"

namespace {
namespace fs = std::filesystem;
using eng::ui::UiDriver;

const std::string kAdminLogin = "e2e-admin";
const std::string& AdminPassword() {
  static const std::string password = "pw-" + std::to_string(std::random_device()()) + std::to_string(std::random_device()());
  return password;
}

// What the designer taps and types: a perk pair on the perk screen, then a type on the building-type screen.
std::string DesignerScript() {
  std::ostringstream s;
  int frame = 5;
  auto at = [&](int gap) { return std::to_string(frame += gap); };
  auto type = [&](const std::string& field, const std::string& text) {
    s << at(3) << ":Click=" << field << "/Field;" << at(2) << ":Type=" << text << ";";
  };
  s << frame << ":Click=Perks;";
  frame += 60;
  type("NewPair/Produced name", "Ink");
  type("NewPair/Needed name", "Need ink");
  type("NewPair/Produced duration", "60");
  type("NewPair/Needed duration", "90");
  type("NewPair/Cost", "30");
  s << at(3) << ":Click=NewPair/Add pair;";
  s << at(90) << ":Click=Menu;" << at(5) << ":Click=Building types;";
  frame += 90;
  type("NewType/Name", "Printing Press");
  type("NewType/Description", "Prints news.");
  type("NewType/Build category", "production");
  type("NewType/Dweller category", "employee");
  type("NewType/Price", "500");
  type("NewType/Dwellers rent", "4");
  type("NewType/Land rent", "2");
  type("NewType/Building time", "20");
  type("NewType/Limit 1", "3");
  type("NewType/Limit 2", "5");
  s << at(3) << ":Click=NewType/Add type;";
  return s.str();
}

class AdminProgramE2E : public test::GameServerTest {
 protected:
  static void SetUpTestSuite() {
    setenv("DEVSERVER_ADMIN_LOGIN", kAdminLogin.c_str(), 1);
    setenv("DEVSERVER_ADMIN_PASSWORD", AdminPassword().c_str(), 1);
    StartServer();
    unsetenv("DEVSERVER_ADMIN_LOGIN");
    unsetenv("DEVSERVER_ADMIN_PASSWORD");
  }

  // Runs the admin program to its end; its log file's text.
  static std::string RunAdminProgram(const fs::path& dir, int frames, const std::string& script) {
    std::ostringstream command;
    command << "XDG_DATA_HOME='" << dir.string() << "' TARVOSA_ADMIN_LOGIN='" << kAdminLogin
            << "' TARVOSA_ADMIN_PASSWORD='" << AdminPassword() << "' TARVOSA_ADMIN_HOST='" << Server().Address()
            << "' DISPLAY= '" << TARVOSA_ADMIN_PROGRAM << "' --frames " << frames
            << " --set 'admin.script=" << script << "' >'" << (dir / "out.txt").string() << "' 2>&1";
    EXPECT_EQ(std::system(command.str().c_str()), 0) << command.str();
    std::ifstream log(dir / "tarvosa" / "tarvosa.log");
    return std::string(std::istreambuf_iterator<char>(log), {});
  }

  static std::string Post(const std::string& path, const std::string& body) {
    eng::WebRequest request(eng::WebRequest::Method::Post, Server().Address() + path, body,
                            {{"Content-Type", "application/json"}});
    request.Send();
    EXPECT_TRUE(RunUntil([&] { return request.isDone(); }));
    return request.Body();
  }
};

TEST_F(AdminProgramE2E, ThePairAndTheTypeTheDesignerCreatesReachThePlayersBuildingStore) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("admin-e2e-" + std::to_string(std::random_device()()));
  fs::create_directories(dir);
  const std::string log = RunAdminProgram(dir, 600, DesignerScript());
  EXPECT_NE(log.find("Login done: " + kAdminLogin + " on " + Server().Address() + "/user/signin"), std::string::npos) << log;
  EXPECT_NE(log.find("NegativePerk adding done"), std::string::npos) << log;
  EXPECT_NE(log.find("Build add done"), std::string::npos) << log;
  EXPECT_EQ(log.find(AdminPassword()), std::string::npos) << "the password is never logged";

  // The player's client starts afterwards and loads both catalogues.
  eng::TempDataDir data;
  eng::Input::Install();
  eng::Settings::Set("device.id", "admin-e2e-" + std::to_string(std::random_device()()));
  eng::render::ScreenFit::SetReferenceSize(kReferenceLayout);
  test::PrepareClient();
  PushManager::StartStandIn();
  eng::PlayerPrefs::SetInt("PPAccess", 1);
  MapInputLinks::Install();
  test::SceneBuilder()
      .Camera({.position = eng::Vector3{60, 95, -70}, .fieldOfView = 50, .pixelSize = {{540, 960}}})
      .Network({.startUp = true, .realtime = true})
      .City()
      .CityView()
      .Load();
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(MainMainHUD::Instance); }, std::chrono::seconds(30)));
  PerksCatalogController::Perk ink;
  bool foundInk = false, foundNeed = false;
  for (const auto& perk : PerksCatalogController::PerksCatalogResponse.data.perks) {
    if (perk.name.Text() == "Ink") ink = perk, foundInk = true;
    if (perk.name.Text() == "Need ink") foundNeed = true;
  }
  ASSERT_TRUE(foundInk && foundNeed);
  EXPECT_EQ(ink.cost, 30);
  EXPECT_EQ(ink.duration, 60);

  eng::render::ScreenFit::Apply(540, 960);
  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetBuildButton()->gameObject()));
  ASSERT_TRUE(MainBuildingHUD::Instance);
  bool inStore = false;
  for (BuildingHUDUnit* unit : MainBuildingHUD::Instance->ActualUnits()) {
    const auto& type = unit->GetCatalogItem();
    if (type.name.Text() != "Printing Press") continue;
    inStore = true;
    EXPECT_EQ(type.price, 500);
    EXPECT_EQ(type.dwellers.limits, (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(type.minUserLevel, 0);
  }
  EXPECT_TRUE(inStore);

  PushManager::IsReady = false;
  PushManager::Token.reset();
  CityHud::Install(nullptr);
  BuildPoint::ClearRegistries();
  HouseCell::ClearRegistry();
  eng::render::ScreenFit::SetReferenceSize({});
  eng::Settings::Unset("device.id");
  NetworkController::InitProcess = nullptr;
  fs::remove_all(dir);
}

TEST_F(AdminProgramE2E, APlayersTokenIsRefusedOnEveryAdminPath) {
  const auto player = Server().Control("/_control/players", {{"login", "admin-e2e-player"}, {"password", "pw-player"}});
  const std::string token = player["data"]["profile"]["token"].get<std::string>();
  const std::string paths[] = {"/perk/list", "/buildType/list", "/perk/create", "/perk/grain/edit", "/buildType/create",
                               "/buildType/farm/edit"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const auto reply = eng::json::Parse(Post(path, R"({"token":")" + token + R"(","disabled":"false","name":"X"})"));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["status"], "error");
    EXPECT_NE((*reply)["error"].get<std::string>().find("Admin only"), std::string::npos);
  }
  // The perk catalogue is not changed by any of them.
  EXPECT_EQ(Post("/perk/list", R"({"token":")" + token + R"("})").find(R"("name":"X")"), std::string::npos);
}

}  // namespace
