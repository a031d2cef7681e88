/*
 * Runs the start of the game as one frame task: consent, store, push token, social login, sign-in,
 * settings and finally the version gate. Each step must finish before the next begins, since later
 * steps use what earlier ones stored. Calls that answer through callbacks are turned into waits by
 * a shared flag, which the callback sets and the task polls once per frame. A step whose flag is
 * never set holds the sequence there.
 */
#include "core/account/start_up_sequence.h"

#include <memory>

#include "core/account/login_controller.h"
#include "core/account/main_splash_screen.h"
#include "core/account/network_controller.h"
#include "core/account/pop_up_policy_sign.h"
#include "core/account/registration_controller.h"
#include "core/account/settings_controller.h"
#include "core/services/my_iap_manager.h"
#include "core/services/push_manager.h"
#include "core/services/social_login.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"

namespace {
// Flags set by callbacks. Callbacks hold them by shared pointer: a call may answer after a scene reload
// ended the sequence that made it.
struct Flag {
  bool set = false;
};
using FlagPtr = std::shared_ptr<Flag>;

FlagPtr NewFlag() { return std::make_shared<Flag>(); }
Callback Setter(const FlagPtr& flag) {
  return [flag] { flag->set = true; };
}
Callback SomethingWentWrong() {
  return [] { eng::Log::Error("Something went wrong."); };
}

// Takes the pointer by value, so the flag outlives the caller's copy. A flag that is already set
// costs no frame.
eng::Task WaitFor(FlagPtr flag) {
  while (!flag->set) co_await eng::NextFrame();
}

void SetSplashMessage(const std::string& message) {
  // The splash window may not exist at this moment; the message is then dropped.
  if (MainSplashScreen::Instance) MainSplashScreen::Instance->SetMessage(message);
}

std::string StorePageAddress() { return eng::Settings::Get("store.page", "https://tarvosa.example/store"); }
}  // namespace

struct StartUpSequence::RunState {
  bool isNewPlayer = false;
};

eng::Task StartUpSequence::Run(NetworkController*) {
  // Lives in this task's frame, so the steps may hold it by reference while they are awaited.
  RunState state;
  eng::Log::Info("INIT. Start");
  eng::Log::Info("INIT. Try to BuildsController.GameStarted");
  MainLayerController::ShowWindow("SplashScreen");

  co_await Consent(state);

  // Created only after consent; the wait below ends before DebugInfo is read.
  NetworkController::PurchUnit = std::make_unique<MyIAPManager>();
  while (!NetworkController::PurchUnit->IsInitialized()) co_await eng::NextFrame();

  SetSplashMessage("Login/Registration");
  eng::Log::Info("INIT. " + NetworkController::PurchUnit->DebugInfo());
  eng::Log::Info("INIT. Wait for PushManager.IsReady");
  while (!PushManager::IsReady) co_await eng::NextFrame();
  eng::Log::Info("INIT. PushManager.IsReady==true");
  eng::Log::Info("INIT. Wait for Push.PushManager.Token");
  while (!PushManager::Token) co_await eng::NextFrame();
  eng::Log::Info("INIT. Push.PushManager.Token Exist");

  FlagPtr socialReady = NewFlag();
  // Social login may already be initialised, for example when the sequence runs again in the same
  // process, so Init is called only when needed.
  if (SocialLogin::Current().IsInitialized())
    socialReady->set = true;
  else
    SocialLogin::Current().Init(Setter(socialReady));
  co_await WaitFor(socialReady);

  co_await SignIn(state);
  eng::Log::Info("INIT. Signed in as " + LoginController::LoginResponse.data.login);
  // Raised after either way of signing in, and before the settings are requested.
  NetworkController::OnLoginDone.Raise();

  SetSplashMessage("Get settings");
  FlagPtr settingsDone = NewFlag();
  // Only success sets the flag, so the version gate never judges settings that did not load.
  SettingsController::GetSettings(Setter(settingsDone), SomethingWentWrong());
  co_await WaitFor(settingsDone);
  eng::Log::Info("INIT. Settings version " + std::to_string(SettingsController::SettingsResponse.data.version));

  co_await VersionGate(state);
  eng::Log::Info("INIT. Signed in and settings loaded");
}

eng::Task StartUpSequence::Consent(RunState& state) {
  // The presence of the key counts, not its value; a player who has accepted before skips the
  // whole step.
  if (eng::PlayerPrefs::HasKey(NetworkController::PrivacyPolicyAcceptedParam)) co_return;
  state.isNewPlayer = true;
  FlagPtr accepted = NewFlag();
  FlagPtr shown = NewFlag();
  // The button is wired inside the callback because Instance is set by the window's own Show.
  PopUpLayerController::ShowWindow("PolicySign", {}, [accepted, shown] {
    shown->set = true;
    if (!PopUpPolicySign::Instance) return;
    eng::ui::Button* access = PopUpPolicySign::Instance->GetAccessButton();
    if (!access) return;
    // Listeners left from an earlier showing would set the flag of another run.
    access->onClick.RemoveAllListeners();
    access->onClick.AddListener([accepted] { accepted->set = true; });
  });
  co_await WaitFor(accepted);
  // Saved only after the click, so quitting at the pop-up brings it back at the next start.
  eng::PlayerPrefs::SetInt(NetworkController::PrivacyPolicyAcceptedParam, 1);
  FlagPtr hidden = NewFlag();
  if (PopUpPolicySign::Instance)
    PopUpPolicySign::Instance->Hide(Setter(hidden));
  else
    hidden->set = true;
  // Keeps the next step from starting until the pop-up reports that it is hidden.
  co_await WaitFor(hidden);
}

eng::Task StartUpSequence::SignIn(RunState&) {
  FlagPtr signedIn = NewFlag();
  // A failed login is taken as a missing account: register, then log in again. Either successful
  // login sets the same flag.
  LoginController::Login(Setter(signedIn), [signedIn] {
    RegistrationController::Registration(
        [signedIn] {
          // Registration creates a device account, so the preference is reset before the login
          // that follows.
          eng::PlayerPrefs::SetInt("FaceBook", 0);
          LoginController::Login(
              [signedIn] {
                // Raised before the flag is set, so for a new account it precedes OnLoginDone.
                NetworkController::OnUnitCreated.Raise();
                signedIn->set = true;
              },
              SomethingWentWrong());
        },
        SomethingWentWrong());
  });
  co_await WaitFor(signedIn);
}

eng::Task StartUpSequence::VersionGate(RunState&) {
  int version = SettingsController::SettingsResponse.data.version;
  // With a client Version of 12, a settings version of 12 or less passes, 13 offers both Skip and
  // Update, and 14 or more offers Update alone.
  if (version <= NetworkController::Version) co_return;
  auto update = YesNoDialog::ActionButtonParams("Update", [] { eng::Application::OpenURL(StorePageAddress()); }, false);
  if (version == NetworkController::Version + 1) {
    FlagPtr skipped = NewFlag();
    YesNoDialog::Show(YesNoDialog::DialogType::Warning, eng::Localization::Get("YesNoDialog_OlderstVersion"), {},
                      YesNoDialog::ActionButtonParams("Skip", Setter(skipped), true), update, std::nullopt,
                      "UI/YesNoDialog");
    // Update opens the store page but does not set the flag; only Skip lets this client go on.
    co_await WaitFor(skipped);
    co_return;
  }
  YesNoDialog::Show(YesNoDialog::DialogType::Error, eng::Localization::Get("YesNoDialog_OldVersion"), {}, std::nullopt,
                    update, std::nullopt, "UI/YesNoDialog");
  // Run awaits this task, so it never gets past the gate.
  for (;;) co_await eng::NextFrame();  // this client cannot enter the game
}
