// The menu, the graphics settings and the shop of a started client against the local game server, reached
// and tapped the way a player does: the HUD's menu button and money display, the store stand-in paying.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "ambience/graph_controller.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/services/analytics_services.h"
#include "core/services/local_store.h"
#include "core/services/social_login.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/camera_render_data.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/quality_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_controller.h"
#include "game/web_socket_controller.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "screens/main_shop_hud.h"
#include "screens/pop_up_menu_ui.h"
#include "screens/pop_up_purchase_build.h"
#include "screens/pop_up_settings_ui.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/seed_copy.h"
#include "world/build_point.h"
#include "world/test_border_creator.h"

namespace {
namespace fs = std::filesystem;
using eng::ui::UiDriver;

// One server process serves the whole suite, while the scene is loaded anew for each test. The
// tests drive the client through its widgets, then compare what the player would see with the
// signed-in profile and the analytics events. Helpers that return a screen give null when it did
// not appear, so callers assert on the pointer before using it.
class MenuShopE2E : public test::GameServerTest {
 protected:
  static void SetUpTestSuite() {
    // Works on a copy of the seed, because the rules are edited and keys and server state are
    // written beside them.
    _seed = test::CopySeed("menu-shop");
    eng::json::Document rules = test::ReadSeedJson(_seed / "rules.json");
    rules["saveMilliseconds"] = 100;
    // The edited rules must be on disk before the server is started on this directory.
    test::WriteSeedJson(_seed / "rules.json", rules);
    std::ofstream(_seed / "receipt-key") << "e2e-receipt-key\n";
    std::ofstream(_seed / "social-key") << "e2e-social-key\n";
    // This key is not passed to the server; it serves to sign a token that must be refused.
    std::ofstream(_seed / "forged-key") << "not-the-servers-key\n";
    StartServer({"--seed", _seed.string(), "--state", (_seed / "state.json").string(), "--receipt-key-file",
                 (_seed / "receipt-key").string(), "--social-key-file", (_seed / "social-key").string()});
  }
  static void TearDownTestSuite() {
    // The base teardown goes first, as the server was started on files in the directory removed
    // below.
    GameServerTest::TearDownTestSuite();
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing.
    fs::remove_all(_seed, ignored);
  }

  void SetUp() override {
    GameServerTest::SetUp();
    test::PrepareDevice("menu-shop-device-");
    // The client signs with the same key files the server was given, so its receipts and social
    // tokens verify. The settings are in place before the scene loads.
    eng::Settings::Set("store.receipt_key_file", (_seed / "receipt-key").string());
    eng::Settings::Set("store.answer", "pay");
    eng::Settings::Set("social.key_file", (_seed / "social-key").string());
    test::StartUpScene().Camera({.renderData = true}).Light().Graphics().Load();
    // Forgets events sent during loading, so Sent counts from here on.
    AnalyticsServices::Clear();
  }
  void TearDown() override {
    // The registries are static and would otherwise carry build points into the next test.
    BuildPoint::ClearRegistries();
    GameServerTest::TearDown();
    test::ForgetDevice();
    // The social user and name are set by a single test, but unsetting them here also covers that
    // test ending early on a failed assertion.
    for (const char* key : {"store.receipt_key_file", "store.answer", "social.key_file", "social.user", "social.name"})
      eng::Settings::Unset(key);
  }

  // The start-up has handed over to the main HUD and the realtime channel listens.
  static MainMainHUD* WaitForHud() {
    // Waits for the connection as well as the HUD, because later steps rely on changes the server
    // reports. After a timeout the failure is recorded with EXPECT, since ASSERT cannot be used in
    // a function that returns a value.
    const bool shown = RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                            WebSocketController::Instance->IsConnected(); },
                                std::chrono::seconds(30));
    EXPECT_TRUE(shown) << "the main HUD is shown";
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);  // the subscriptions are in place
    return MainMainHUD::Instance.get();
  }
  // The client restarts: the scene goes and comes again.
  static MainMainHUD* Restart() {
    eng::Engine::ReloadScene();
    // The old HUD has to be gone first; otherwise WaitForHud could return at once with the
    // instance that is about to be destroyed.
    EXPECT_TRUE(RunUntil([] { return !MainMainHUD::Instance; }));
    return WaitForHud();
  }
  static PopUpMenuUI* OpenMenu() {
    MainMainHUD* hud = WaitForHud();
    if (!hud || !UiDriver::Click(hud->gameObject(), "Menu")) return nullptr;
    // The result is ignored on purpose: if the menu does not appear, the null returned below fails
    // the caller's assertion.
    RunUntil([] { return static_cast<bool>(PopUpMenuUI::Instance); });
    // A condition that is never true turns RunUntil into a fixed wait that keeps the client
    // running.
    RunUntil([] { return false; }, std::chrono::milliseconds(500));  // past the fade-in
    return PopUpMenuUI::Instance.get();
  }
  static MainShopHUD* OpenShop() {
    MainMainHUD* hud = WaitForHud();
    // The money display doubles as the way into the shop.
    if (!hud || !UiDriver::Click(hud->gameObject(), "Money")) return nullptr;
    RunUntil([] { return static_cast<bool>(MainShopHUD::Instance); });
    return MainShopHUD::Instance.get();
  }
  // A missing widget counts as a failed tap, so callers can pass a reference from a prefab
  // unchecked.
  static bool Tap(const eng::Component* widget) { return widget && UiDriver::Click(widget->gameObject()); }
  // Counts exact name matches, which lets the tests check that an event went out once and not
  // twice.
  static int Sent(const std::string& name) {
    const auto& events = AnalyticsServices::Primary();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const PrimaryEvent& e) { return e.name == name; }));
  }

  // What the renderer is given: the quality level, the camera's shadows and post-processing, the sun's shadows.
  struct Rendered {
    int tier;
    bool shadows, postProcessing, sunShadows;
    // Lets a test compare the whole picture in one check, so an unexpected change in another
    // switch fails too.
    bool operator==(const Rendered&) const = default;
  };
  // Needs a loaded scene: the camera, its render data and the light tagged MainLight are used
  // without null checks. SetUp's start-up scene asks for all three.
  static Rendered WhatIsRendered() {
    eng::Camera* camera = eng::Camera::allCameras().front();
    const auto* data = camera->gameObject()->GetComponent<eng::CameraRenderData>();
    const auto* sun = eng::GameObject::FindWithTag("MainLight")->GetComponent<eng::Light>();
    return {eng::QualitySettings::GetQualityLevel(), data->renderShadows, data->renderPostProcessing,
            sun->shadows != eng::LightShadows::None};
  }

  // Static because it is filled before the first fixture object exists and is shared by the suite.
  static inline fs::path _seed;
  // Belongs to the fixture object, which GoogleTest creates anew for each test, so stored client
  // data has its own directory each time.
  eng::TempDataDir _dataDir;
};

// Goes from tier 2 to tier 1 and turns the switches off, then reloads the scene. The state is read
// from the engine objects and not from the pop-up, so a setting that is only displayed or stored
// does not pass.
TEST_F(MenuShopE2E, GraphicsSettingsFromTheMenuAreTheRenderersAndSurviveARestart) {
  PopUpMenuUI* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Sent("MainMenu_Opened"), 1);
  ASSERT_EQ(WhatIsRendered(), (Rendered{2, true, true, true})) << "the defaults";
  ASSERT_TRUE(Tap(menu->_graphSettingsButton.get()));
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopUpSettingsUI::Instance); }));
  // Waits for the pop-up to settle before its widgets are tapped.
  RunUntil([] { return false; }, std::chrono::milliseconds(500));
  PopUpSettingsUI* settings = PopUpSettingsUI::Instance.get();

  // The slider's middle is the medium tier; shadows and post-processing switched off.
  ASSERT_TRUE(Tap(settings->_graphSlider.get()));
  ASSERT_TRUE(Tap(settings->_shadowsToggle.get()));
  ASSERT_TRUE(Tap(settings->_postProcessToggle.get()));
  EXPECT_EQ(WhatIsRendered(), (Rendered{2, false, false, false})) << "the switches apply at once, the tier waits";
  // This button applies the chosen tier and closes the pop-up.
  ASSERT_TRUE(Tap(settings->_refreshButton.get()));
  EXPECT_EQ(WhatIsRendered(), (Rendered{1, false, false, false}));
  ASSERT_TRUE(RunUntil([] { return !PopUpSettingsUI::Instance; }));

  // A restart applies the stored settings again.
  ASSERT_NE(Restart(), nullptr);
  EXPECT_EQ(WhatIsRendered(), (Rendered{1, false, false, false}));
  // The stored tier and the engine's quality level must agree after the reload.
  EXPECT_EQ(GraphController::GetGraphicsTier(), 1);
}

TEST_F(MenuShopE2E, AFencePackBoughtInTheShopLeavesItAndRecoloursTheStreetsFences) {
  MainShopHUD* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  // Without this the loop over the fences could pass without checking one.
  ASSERT_FALSE(TestBorderCreator::_borderCreators.empty()) << "the city has fences";
  ASSERT_TRUE(shop->_fencePackGO->activeSelf());
  ASSERT_TRUE(UiDriver::Click(shop->gameObject(), "Pack_1st_fence_pack"));
  // The pack disappears once the purchase has reached the profile, so the checks that follow can
  // read the new state directly.
  ASSERT_TRUE(RunUntil([shop] { return !shop->_fencePackGO->activeSelf(); })) << "the profile says it is bought";
  EXPECT_TRUE(LoginController::LoginResponse.data.assets.fencingColor);
  // Buying one pack must leave the other on offer.
  EXPECT_TRUE(shop->_suitPackGO->activeSelf());
  for (const TestBorderCreator* fence : TestBorderCreator::_borderCreators) {
    // A fence may lack either variant, so both are checked for null before use.
    if (fence->_eliteBorderGO) {
      EXPECT_TRUE(fence->_eliteBorderGO->activeSelf());
    }
    if (fence->_defaultBordersGO) {
      EXPECT_FALSE(fence->_defaultBordersGO->activeSelf());
    }
  }
  // The purchase must also be settled with the store and not stay pending.
  ASSERT_TRUE(RunUntil([] { return LocalStore::PendingPurchases().empty(); }));
  EXPECT_EQ(Sent("PurchaseDone_1st_fence_pack"), 1);
}

// Unlike the fence pack, this one opens a pop-up first, and the purchase starts from the button
// there.
TEST_F(MenuShopE2E, ALuxuryPackBoughtFromItsPopUpOpensTheBuildingStoreWithTheTypeBought) {
  MainShopHUD* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(UiDriver::Click(shop->gameObject(), "Pack_2st_build_pack"));
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopUpPurchaseBuild::Instance); }));
  RunUntil([] { return false; }, std::chrono::milliseconds(500));
  PopUpPurchaseBuild* popUp = PopUpPurchaseBuild::Instance.get();
  EXPECT_EQ(popUp->_price->text(), "3.99 €");
  // The second pack shows the icon at index 1.
  EXPECT_TRUE(popUp->_icons[1]->activeSelf());
  ASSERT_TRUE(Tap(popUp->_buyButton.get()));
  // Waits for both halves of the change, the building store opening and the pop-up closing, before
  // the profile is read.
  ASSERT_TRUE(RunUntil([] { return MainBuildingHUD::Instance && !PopUpPurchaseBuild::Instance; }));
  const auto& bought = LoginController::LoginResponse.data.builds;
  EXPECT_TRUE(std::any_of(bought.begin(), bought.end(), [](const auto& b) { return b.typeId == "0c7838bd-6b74-4fe5-893e-43a9c2c60612"; }))
      << "the signed-in profile lists the theatre";
  EXPECT_EQ(Sent("PurchaseDone_2st_build_pack"), 1);
}

TEST_F(MenuShopE2E, TheSocialLinkRenamesTheCompanyAndAForgedTokenIsRefused) {
  // A fresh id per run avoids clashing with an earlier link and makes the search for it in the log
  // meaningful.
  const std::string socialId = "e2e-social-" + std::to_string(std::random_device()());
  eng::Settings::Set("social.user", socialId);
  eng::Settings::Set("social.name", "Social Holdings");
  PopUpMenuUI* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Tap(menu->_facebookLoginButton.get()));
  // The new name arrives with the server's answer, so it is awaited; the button text and the list
  // of links are checked after it.
  ASSERT_TRUE(RunUntil([] { return LoginController::LoginResponse.data.name == "Social Holdings"; }));
  EXPECT_EQ(menu->_facebookLoginText->text(), PopUpMenuUI::kSignedInText);
  EXPECT_EQ(LoginController::LoginResponse.data.socials.size(), 1u);

  // Another social id whose token was signed with a key the server does not know.
  eng::Settings::Set("social.user", socialId + "-forged");
  eng::Settings::Set("social.key_file", (_seed / "forged-key").string());
  SocialLogin::Install(nullptr);  // a new stand-in, signed out
  // Capturing starts before the tap so that the refusal cannot be missed.
  eng::LogCapture log;
  menu = PopUpMenuUI::Instance.get();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Tap(menu->_facebookLoginButton.get()));
  ASSERT_TRUE(RunUntil([&log] { return log.Contains(eng::LogLevel::Info, "Socials added failure"); }));
  // The refusal makes the client restart, so menu pointers from before are not used past this
  // point.
  ASSERT_TRUE(RunUntil([] { return !MainMainHUD::Instance; })) << "the client restarts";
  ASSERT_NE(WaitForHud(), nullptr) << "signed in with the device account";
  // The first link's name survives, which shows that the refused token changed nothing.
  EXPECT_EQ(LoginController::LoginResponse.data.name, "Social Holdings");
  EXPECT_TRUE(log.Contains("could not be verified"));
  EXPECT_FALSE(log.Contains(socialId)) << "no social id in the log";
  SocialLogin::Install(nullptr);
}

TEST_F(MenuShopE2E, AFullResetFromTheMenuReloadsIntoAFreshBusiness) {
  ASSERT_NE(WaitForHud(), nullptr);
  // Kept from before the reset, to show that the account stays while its progress goes.
  const std::string me = LoginController::GetUserId();
  // Gives the player a building through the server's control endpoint, so the reset has something
  // to remove.
  eng::json::Document body{{"owner", me}, {"typeId", "farm"}, {"position", {{"x", 1}, {"y", 2}}}};
  ASSERT_EQ(Server().Control("/_control/builds", body).value("status", ""), "ok");
  // The client must know of the building first, or the empty list at the end would prove nothing.
  ASSERT_TRUE(RunUntil([] { return !BuildsController::OnlyMyBuilds.Empty(); }));
  PopUpMenuUI* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Tap(menu->_hardRestartButton.get()));
  YesNoDialog* question = YesNoDialog::GetLastInstance();
  ASSERT_NE(question, nullptr);
  // The reset needs this confirmation; the first button only asks the question.
  ASSERT_TRUE(Tap(question->GetYesButton()));
  ASSERT_TRUE(RunUntil([] { return !MainMainHUD::Instance; })) << "the client reloads";
  ASSERT_NE(WaitForHud(), nullptr);
  EXPECT_EQ(LoginController::GetUserId(), me) << "the same player";
  EXPECT_TRUE(BuildsController::OnlyMyBuilds.Empty());
  EXPECT_EQ(LoginController::LoginResponse.data.level, 1);
  EXPECT_EQ(LoginController::LoginResponse.data.balance, 5000);
}

}  // namespace
