/*
 * Runs the settings requests as tasks on the caller's component and keeps the latest list in a
 * static that the screens read. A call first enters the SingleFlight mark of its kind, and the
 * guard travels into the task, which gives it up at its end. Edits leave SettingsResponse as it
 * was, so a caller that wants to see the new values has to call GetSettings again.
 */
#include "admin/settings_editor.h"

#include "admin/admin_call.h"
#include "admin/admin_login_controller.h"
#include "admin/settings_reply.h"
#include "engine/json/json_read.h"

SettingsEditor::GetSettingsResponse SettingsEditor::SettingsResponse;

void SettingsEditor::GetSettings(eng::Component* host, Callback onSuccess, Callback onFailure) {
  if (_settingsProcess.IsBusy()) {
    eng::Log::Error("Settings getting is already in process...");
    Call(onFailure);
    return;
  }
  // The mark is entered here, before the task is handed over, so a second call is refused from
  // this moment on.
  AdminCall::Start(host, SettingsProcess(_settingsProcess.Enter(), std::move(onSuccess), std::move(onFailure)));
}

eng::Task SettingsEditor::SettingsProcess(SingleFlight::Guard guard, Callback onSuccess, Callback onFailure) {
  AdminCall::Outcome outcome;
  GetSettingsRequest body;
  co_await AdminCall::Post("/settings/list", std::move(body), outcome);
  // A failed call leaves the previous list in place.
  if (outcome.ok) {
    eng::Log::Info(outcome.text);
    // A fresh object, so a value absent from this reply cannot survive from an earlier list.
    GetSettingsResponse response;
    // The record reads the table under exactly "LevelSettings", so a reply that spells it
    // "levelSettings" gets that key added first.
    eng::json::ParsedText(SettingsReply::WithLevelTableAs(outcome.text, "LevelSettings")).Read(response);
    SettingsResponse = std::move(response);
  }
  Call(outcome.ok ? onSuccess : onFailure);
  // Still busy during the callback: a GetSettings called from onSuccess itself is refused, while
  // one called from an edit's callback passes, as edits have other marks.
  guard = {};
}

// The request is taken by value because the task outlives the call that started it.
template <class Request>
eng::Task SettingsEditor::EditProcess(SingleFlight::Guard guard, Request request, Callback onSuccess,
                                      Callback onFailure) {
  AdminCall::Outcome outcome;
  co_await AdminCall::Post("/settings/edit", std::move(request), outcome);
  if (outcome.ok) eng::Log::Info("Settings: " + outcome.text);
  Call(outcome.ok ? onSuccess : onFailure);
  guard = {};
}

template <class Request>
void SettingsEditor::Edit(SingleFlight& mark, eng::Component* host, Request request, Callback onSuccess,
                          Callback onFailure) {
  if (mark.IsBusy()) {
    eng::Log::Error("Settings editing is already in process...");
    Call(onFailure);
    return;
  }
  AdminCall::Start(host, EditProcess(mark.Enter(), std::move(request), std::move(onSuccess), std::move(onFailure)));
}

void SettingsEditor::EditIntSetting(eng::Component* host, const std::string& settingName, int64_t settingValue,
                                    Callback onSuccess, Callback onFailure) {
  // The token is read at the time of the call, so a sign-in has to come before an edit.
  Edit(_editIntProcess, host, EditIntSettingsRequest{AdminLoginController::Token(), settingName, settingValue},
       std::move(onSuccess), std::move(onFailure));
}

void SettingsEditor::EditFloatSetting(eng::Component* host, const std::string& settingName, double settingValue,
                                      Callback onSuccess, Callback onFailure) {
  Edit(_editFloatProcess, host, EditFloatSettingsRequest{AdminLoginController::Token(), settingName, settingValue},
       std::move(onSuccess), std::move(onFailure));
}

void SettingsEditor::EditLevelsSetting(eng::Component* host, const std::string& settingName,
                                       const LevelTable& settingValue, Callback onSuccess, Callback onFailure) {
  EditLevelSettingsRequest request{AdminLoginController::Token(), settingName, settingValue};
  // Tests the mark ahead of Edit, so a request that is about to be refused is not logged. The
  // request is logged before it is moved away.
  if (!_editLevelsProcess.IsBusy()) eng::Log::Info(AdminCall::WithoutToken(request, true));
  Edit(_editLevelsProcess, host, std::move(request), std::move(onSuccess), std::move(onFailure));
}
