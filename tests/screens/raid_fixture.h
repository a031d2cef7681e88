#pragma once
// The raid windows with the game's templates against the scripted game server: the player "u1" at server
// time 1000, the buildings of other players on street "s2".
#include <string>
#include <utility>
#include <vector>

#include "core/account/login_controller.h"
#include "core/account/user_info_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/util/player_prefs_extra.h"
#include "game/builds_controller.h"
#include "game/street_security_controller.h"
#include "hud/raid_windows.h"
#include "screens/feature_window_links.h"
#include "screens/raid_attacker_main_hud.h"
#include "tests/screens/dialog_fixture.h"
#include "world/feature_windows.h"

namespace test {

class RaidTest : public DialogTest {
 protected:
  using Order = BuildsController::RaidOrder;

  void SetUp() override {
    DialogTest::SetUp();
    LoginController::Response profile;
    profile.data = LoginController::LoginResponse.data;
    profile.timestamp = 1000;
    LoginController::SetLoginResponse(profile);
    StreetSecurityController::GameStarted();
    BuildsController::GameStarted();
    UserInfoController::ResetForTests();
    FeatureWindowLinks::Install();
    PlayerPrefsExtra::SetObject<bool>(RaidAttackerMainHUD::_prefsWasOpenInfo, true);
  }
  void TearDown() override {
    RaidWindows::Install(nullptr);
    FeatureWindows::Install(nullptr);
    BuildsController::GameStarted();
    StreetSecurityController::GameStarted();
    DialogTest::TearDown();
  }

  static int64_t Now() { return LoginController::GetServerEstimatedTime(); }
  // Orders of one raider, active (in the past) or pending (activation seconds from now).
  static std::vector<Order> Orders(const std::string& raider, int count, int64_t activationFromNow = -100) {
    std::vector<Order> orders;
    for (int i = 0; i < count; ++i) orders.push_back(Order{raider + "_o" + std::to_string(i), raider, Now() + activationFromNow, false});
    return orders;
  }
  static std::vector<Order> Join(std::vector<std::vector<Order>> lists) {
    std::vector<Order> all;
    for (auto& list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
  }
  // A building "b1" of owner on street "s2" with the orders.
  static void StoreBuild(const std::string& owner, std::vector<Order> orders, bool canCancel = false, int64_t canCancelTimestamp = 0) {
    BuildsController::Build build;
    build._id = "b1";
    build.owner = owner;
    build.typeId = "kiosk";
    build.location.streetId = "s2";
    build.position = {1, 4, 0};
    build.raids.list = std::move(orders);
    build.raids.canCancel = canCancel;
    build.raids.canCancelTimestamp = canCancelTimestamp;
    BuildsController::AllBuilds.Store("b1", build);
  }
  // The public info every "/user/info" request gets, after frames.
  void AnswerUserInfo(const std::string& name, int level, int frames = 0) {
    _server.Answer("/user/info", ScriptedTransport::Ok(R"({"name":")" + name + R"(","level":)" + std::to_string(level) + "}", 1000, frames));
  }
  // Shows the window on the main layer as the HUD's openers do and waits past its fade-in.
  template <class T>
  static T* OpenRaidWindow(const std::string& windowName, const std::string& buildId) {
    MainLayerController::ShowWindow(windowName, [buildId](AbstractWindow* window) { RaidWindows::Current().Init(window, buildId); });
    Frames(60);
    std::vector<T*> open = eng::GameObject::FindObjectsOfType<T>();
    return open.empty() ? nullptr : open.front();
  }
};

}  // namespace test
