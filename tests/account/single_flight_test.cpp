/*
 * Checks that an account call is refused while one of its kind is still running, and that the kind
 * is free again afterwards. One parameterised test puts six calls through the same steps: start,
 * refuse a second, finish, start again. Two more tests cover a task cut short by a scene reload
 * and a call made without a NetworkController.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/account/login_controller.h"
#include "core/account/registration_controller.h"
#include "core/account/settings_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;

class SingleFlightTest : public test::AccountTest {};

// One kind of call. The call member wraps the controller method with fixed arguments, so the test
// supplies just the callbacks. failsWhenBusy is needed because the kinds differ: a refused
// ChangeName or AddSocials only logs, while the others also call onFailure.
struct BusyCase {
  const char* name;
  const char* path;
  std::function<void(Callback, Callback)> call;
  const char* busyMessage;
  bool failsWhenBusy;
};

class BusyMessages : public test::AccountTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusyMessages, ASecondCallWhileOneRunsIsRefused) {
  const BusyCase& c = GetParam();
  // The reply takes 3 frames, so the first call is still running after the one frame below.
  _server.Answer(c.path, ScriptedTransport::Ok(R"({"_id":"u1"})", 1000, 3));
  test::Counter firstSuccess, secondSuccess, secondFailure;
  c.call(firstSuccess.Fn(), {});
  Frames(1);

  eng::LogCapture log;
  c.call(secondSuccess.Fn(), secondFailure.Fn());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.busyMessage));
  EXPECT_EQ(secondFailure.calls, c.failsWhenBusy ? 1 : 0);
  EXPECT_EQ(_server.RequestsTo(c.path).size(), 1u) << "the refused call sends nothing";

  // Five frames have then passed in all, more than the delay of 3, so the first task has ended.
  Frames(4);
  EXPECT_EQ(firstSuccess.calls, 1);
  EXPECT_EQ(secondSuccess.calls, 0);
  // The refusal's message is still in the capture and would make the check below fail.
  log.Clear();
  c.call({}, {});
  EXPECT_FALSE(log.Contains(c.busyMessage)) << "the kind is free again once its task ended";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BusyMessages,
    ::testing::Values(
        BusyCase{"ChangeName", "/user/edit", [](Callback s, Callback f) { LoginController::ChangeName("Bob", s, f); },
                 "Change name is already in process...", false},
        BusyCase{"ChangeAvatar", "/user/edit", [](Callback s, Callback f) { LoginController::ChangeAvatar(2, s, f); },
                 "Change avatar is already in process...", true},
        BusyCase{"AddSocials", "/user/edit",
                 [](Callback s, Callback f) { LoginController::AddSocials({"FaceBook", "fb-1", "fb-1", false}, s, f); },
                 "Add social is already in process...", false},
        BusyCase{"Reset", "/user/bankrupt", [](Callback s, Callback f) { LoginController::Reset(false, s, f); },
                 "Reset is already in process...", true},
        BusyCase{"Registration", "/user/signup",
                 [](Callback s, Callback f) { RegistrationController::Registration(s, f); },
                 "Registration is already in process...", true},
        BusyCase{"GetSettings", "/settings/list", [](Callback s, Callback f) { SettingsController::GetSettings(s, f); },
                 "Settings getting is already in process...", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleFlightTest, ASceneReloadEndingTheTaskLeavesTheKindFree) {
  // A reply that does not come means that nothing but the reload can end this task.
  _server.Answer("/settings/list", ScriptedTransport::Never());
  test::Counter success;
  SettingsController::GetSettings(success.Fn(), {});
  eng::Engine::ReloadScene();
  Frames(2);

  _server.Answer("/settings/list", ScriptedTransport::Ok(R"({"version":8})"));
  eng::LogCapture log;
  SettingsController::GetSettings(success.Fn(), {});
  EXPECT_FALSE(log.Contains("Settings getting is already in process..."));
  Frames(2);
  // The count covers both calls, so 1 shows that the interrupted one did not report success.
  EXPECT_EQ(success.calls, 1);
  EXPECT_EQ(SettingsController::SettingsResponse.data.version, 8);
}

TEST_F(SingleFlightTest, WithoutANetworkControllerTheCallIsDroppedAndTheKindStaysFree) {
  eng::Destroy(NetworkController::Instance->gameObject());
  eng::LogCapture log;
  SettingsController::GetSettings({}, {});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "NetworkController is not in the scene"));
  log.Clear();
  // Repeated to show that the dropped call did not mark its kind as busy, which would block it
  // with no task left to free it.
  SettingsController::GetSettings({}, {});
  EXPECT_FALSE(log.Contains("Settings getting is already in process..."));
}

}  // namespace
