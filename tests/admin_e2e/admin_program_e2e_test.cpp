// The admin program against the local game server, started as its command starts it: it signs in from the
// environment, creates a perk pair and a building type through its screens, and the player's client finds
// them in the building store after a start of its own. A player's token opens no admin path.
#include <gtest/gtest.h>

#include <random>

#include "app/input_axes.h"
#include "app/templates/reference_layout.h"
#include "core/account/login_controller.h"
#include "core/services/push_manager.h"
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
#include "tests/admin_e2e/admin_program.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/city_hud.h"
#include "world/house_cell.h"

namespace {
using eng::ui::UiDriver;
using test::AdminPassword;
using test::kAdminLogin;

// What the designer taps and types: a perk pair on the perk screen, then a type on the building-type screen.
std::string PerkAndTypeScript() {
  // The steps play in the order they are chained, so each screen is opened before its fields are
  // named. The values typed here (Ink, 60, 30, Printing Press, 500, 3 and 5) are the ones the test
  // looks for later in the player's client; change them in both places.
  test::DesignerScript s;
  // A form's input sits under its label as a child named "Field", and it is clicked first so that
  // the typed text goes there. The lambda holds the script by reference and adds to the same
  // chain.
  auto type = [&](const std::string& field, const std::string& text) { s.Click(field + "/Field").Type(text); };
  s.Click("Perks", 5).Wait(60);
  type("NewPair/Produced name", "Ink");
  type("NewPair/Needed name", "Need ink");
  type("NewPair/Produced duration", "60");
  type("NewPair/Needed duration", "90");
  type("NewPair/Cost", "30");
  // The building types are reached through the menu, not straight from the perk screen, and the
  // pair has to be added before that screen is left.
  s.Click("NewPair/Add pair").Click("Menu", 90).Click("Building types", 5).Wait(90);
  type("NewType/Name", "Printing Press");
  type("NewType/Description", "Prints news.");
  type("NewType/Build category", "production");
  type("NewType/Dweller category", "employee");
  type("NewType/Price", "500");
  type("NewType/Dwellers rent", "4");
  type("NewType/Land rent", "2");
  type("NewType/Building time", "20");
  // The two limits are separate fields here but come back as one list in this order, {3, 5}.
  type("NewType/Limit 1", "3");
  type("NewType/Limit 2", "5");
  s.Click("NewType/Add type");
  return s.Text();
}

// One server is started for the whole suite, so both tests talk to it and neither may count on
// empty catalogues. They look for names of their own instead: Ink and Printing Press in one, X in
// the other.
class AdminProgramE2E : public test::AdminProgramTest {
 protected:
  static void SetUpTestSuite() { StartAdminServer(); }
};

TEST_F(AdminProgramE2E, ThePairAndTheTypeTheDesignerCreatesReachThePlayersBuildingStore) {
  // The admin program's run is over when its log comes back, so the log can be searched as a whole
  // and the client below starts after both entries were sent.
  const std::string log = RunAdminProgram(600, PerkAndTypeScript());
  EXPECT_NE(log.find("Login done: " + kAdminLogin + " on " + Server().Address() + "/user/signin"), std::string::npos) << log;
  EXPECT_NE(log.find("NegativePerk adding done"), std::string::npos) << log;
  EXPECT_NE(log.find("Build add done"), std::string::npos) << log;
  // The sense is turned round here: the search must find nothing. Unlike the checks above, it does
  // not print the log on failure, since that would print the password it has just found.
  EXPECT_EQ(log.find(AdminPassword()), std::string::npos) << "the password is never logged";

  // The player's client starts afterwards and loads both catalogues.
  eng::TempDataDir data;
  eng::Input::Install();
  // A random number in the device id keeps one run from signing in as the device of an earlier
  // run.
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
  // The HUD appears only after the start-up requests are through, so it is polled for up to 30
  // seconds. This has to be an ASSERT, because the code below goes through the instance pointer.
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(MainMainHUD::Instance); }, std::chrono::seconds(30)));
  PerksCatalogController::Perk ink;
  // Both halves of the pair have to arrive. Only the produced perk is copied out, for the checks
  // of its cost and duration.
  bool foundInk = false, foundNeed = false;
  for (const auto& perk : PerksCatalogController::PerksCatalogResponse.data.perks) {
    if (perk.name.Text() == "Ink") ink = perk, foundInk = true;
    if (perk.name.Text() == "Need ink") foundNeed = true;
  }
  // Without this stop, a missing perk would leave a default object in place and the checks below
  // would compare its values.
  ASSERT_TRUE(foundInk && foundNeed);
  EXPECT_EQ(ink.cost, 30);
  EXPECT_EQ(ink.duration, 60);

  // This is the same 540 by 960 as the camera's pixel size in the scene, set before the click so
  // that the button is laid out for that screen.
  eng::render::ScreenFit::Apply(540, 960);
  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetBuildButton()->gameObject()));
  ASSERT_TRUE(MainBuildingHUD::Instance);
  bool inStore = false;
  for (BuildingHUDUnit* unit : MainBuildingHUD::Instance->ActualUnits()) {
    const auto& type = unit->GetCatalogItem();
    // Units of other types are passed over. When none matches, the loop checks nothing at all,
    // which is why the flag is tested after it.
    if (type.name.Text() != "Printing Press") continue;
    inStore = true;
    EXPECT_EQ(type.price, 500);
    EXPECT_EQ(type.dwellers.limits, (std::vector<int32_t>{3, 5}));
    // The script types no level, so this is the value a type gets when the designer leaves it out.
    EXPECT_EQ(type.minUserLevel, 0);
  }
  EXPECT_TRUE(inStore);

  // These are static values that outlive the test's own objects, so they are put back by hand, or
  // the next test in this process would start with them.
  PushManager::IsReady = false;
  PushManager::Token.reset();
  CityHud::Install(nullptr);
  BuildPoint::ClearRegistries();
  HouseCell::ClearRegistry();
  eng::render::ScreenFit::SetReferenceSize({});
  eng::Settings::Unset("device.id");
  NetworkController::InitProcess = nullptr;
}

TEST_F(AdminProgramE2E, APlayersTokenIsRefusedOnEveryAdminPath) {
  // The player is made through the server's control path, which hands back the profile and with it
  // a genuine player token.
  const auto player = Server().Control("/_control/players", {{"login", "admin-e2e-player"}, {"password", "pw-player"}});
  const std::string token = player["data"]["profile"]["token"].get<std::string>();
  const std::string paths[] = {"/perk/list", "/buildType/list", "/perk/create", "/perk/grain/edit", "/buildType/create",
                               "/buildType/farm/edit", "/settings/edit", "/iap/create", "/iap/list", "/iap/x/edit",
                               "/utils/clearUser", "/utils/clearDBAdminOnly"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // One body serves all the paths: the token is spliced between two raw strings, and the name X
    // is a mark that can be searched for afterwards.
    const auto reply = eng::json::Parse(Post(path, R"({"token":")" + token + R"(","disabled":"false","name":"X"})"));
    // The parse result may be empty, so it is checked before it is dereferenced. A failure here
    // ends the whole test, not just this path.
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["status"], "error");
    // The text of the error matters: it shows the refusal is about the role and not about a field
    // that a path might miss in this shared body.
    EXPECT_NE((*reply)["error"].get<std::string>().find("Admin only"), std::string::npos);
  }
  // The perk catalogue and the settings are not changed by any of them, and the player is still there.
  EXPECT_EQ(Post("/perk/list", R"({"token":")" + token + R"("})").find(R"("name":"X")"), std::string::npos);
  // Here X would be a key of the settings object, so its count is asked for instead of a search
  // through the text.
  EXPECT_EQ(eng::json::Document::parse(Post("/settings/list", "{}"))["data"].count("X"), 0u);
  // The clearing paths were among those tried, so a list that still answers ok to the same token
  // shows the player's account was not removed.
  EXPECT_NE(Post("/build/list", R"({"token":")" + token + R"("})").find(R"("status":"ok")"), std::string::npos);
}

}  // namespace
