/*
 * Signs in, loads the settings record and saves single values, with each step a coroutine that
 * waits for its server call. Start leads through OpenProcess to LoadProcess, and SettingsSet
 * through SaveProcess to the same load, so listeners are told of new data in one place.
 */
#include "admin/main_config_setter.h"

#include <memory>

#include "admin/admin_call.h"
#include "admin/admin_login_controller.h"
#include "admin/admin_numbers.h"
#include "admin/settings_reply.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"

void MainConfigSetter::OnEnable() {
  Instance = this;
  eng::Handle<MainConfigSetter> self(this);
  // The handle is tested at the click, so a click after the component is gone does nothing.
  if (_changeVersionButton) _versionListener = _changeVersionButton->onClick.AddListener([self] {
    if (self) self->ChangeVersion();
  });
}

void MainConfigSetter::OnDisable() {
  // Cleared only if it still points here, so another setter enabled since then stays registered.
  if (Instance.get() == this) Instance = {};
  if (_changeVersionButton) _changeVersionButton->onClick.RemoveListener(_versionListener);
}

void MainConfigSetter::Start() { StartCoroutine(OpenProcess()); }

eng::Task MainConfigSetter::OpenProcess() {
  Init = false;
  // 0 while the sign-in runs, then 1 signed in or 2 refused.
  auto signedIn = std::make_shared<int>(0);
  AdminLoginController::Login([signedIn] { *signedIn = 1; }, [signedIn] { *signedIn = 2; });
  auto wait = eng::WaitUntil([signedIn] { return *signedIn != 0; });
  co_await wait;
  if (*signedIn == 2) {
    eng::Log::Error("Admin log error: the configuration stays unloaded");
    co_return;
  }
  Callback loaded = [this] { Init = true; };
  co_await LoadProcess(std::move(loaded), {});
}

eng::Task MainConfigSetter::LoadProcess(Callback onSuccess, Callback onFailure) {
  AdminCall::Outcome outcome;
  SettingsRequest body;
  co_await AdminCall::Post("/settings/list", std::move(body), outcome);
  if (!outcome.ok) {
    Call(onFailure);
    co_return;
  }
  Call(onSuccess);
  eng::Log::Info(outcome.text);
  SettingsResponse response;
  eng::json::ParsedText(SettingsReply::WithLevelTableAs(outcome.text, "levelSettings")).Read(response);
  CurrentSettingsResponse = std::move(response);
  // Raised once the record is replaced, so listeners read the new values.
  OnSettingsResponseChanged.Raise();
  if (_versionText) _versionText->SetText(std::to_string(CurrentSettingsResponse.data.version));
}

void MainConfigSetter::SettingsSet(const std::string& valueName, eng::json::Document tempValue, Callback onSuccess,
                                   Callback onFailure) {
  eng::Log::Debug("Try to change param " + valueName + ", value is " + tempValue.dump());
  // A refused save runs neither callback.
  if (_settingsSetProcess.IsBusy()) {
    eng::Log::Error("Already set..");
    return;
  }
  ChangeParamRequest request{AdminLoginController::Token(), valueName, {std::move(tempValue)}};
  // The guard is taken before the coroutine starts and moves into it, so the setter counts as busy
  // from here on.
  StartCoroutine(SaveProcess(_settingsSetProcess.Enter(), std::move(request), std::move(onSuccess),
                             std::move(onFailure)));
}

eng::Task MainConfigSetter::SaveProcess(SingleFlight::Guard guard, ChangeParamRequest request, Callback onSuccess,
                                        Callback onFailure) {
  eng::Log::Debug(AdminCall::WithoutToken(request, true));
  AdminCall::Outcome outcome;
  co_await AdminCall::Post("/settings/edit", std::move(request), outcome);
  if (outcome.ok) {
    Call(onSuccess);
    eng::Log::Info(outcome.text);
  } else {
    Call(onFailure);
  }
  // Runs after a failed save too, which brings back the server's values.
  co_await LoadProcess({}, {});
  // Released only after the reload, so no new save can start during it.
  guard = {};
}

void MainConfigSetter::ChangeVersion() {
  int64_t version = 0;
  // Text that is not an integer is logged and nothing is sent.
  if (!_versionText || !AdminNumbers::ReadInteger(_versionText->text(), version)) {
    eng::Log::Error("Cannot parse param version");
    return;
  }
  SettingsSet("version", version);
}
