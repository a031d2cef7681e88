/*
 * Runs the list, edit and create calls as coroutine tasks. Each public method first checks that
 * its mark is free, then enters it and hands the guard to the task, which holds it while the
 * request is under way. The request body is complete before the task starts, so later changes to
 * the caller's fields do not reach it. The outcome picks one of the two callbacks, and a list
 * reply is stored before its callback runs.
 */
#include "admin/build_editor.h"

#include "admin/admin_call.h"
#include "admin/admin_login_controller.h"
#include "core/net/url_path.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

BuildEditor::BuildsResponse BuildEditor::LastBuildsResponse;

// Both kinds become raw JSON here, so one list can mix entries with different keys.
BuildEditor::PerkEntry BuildEditor::PerkEntry::Of(const PositivePerk& perk) { return {{eng::json::ToJson(perk)}}; }
BuildEditor::PerkEntry BuildEditor::PerkEntry::Of(const NegativePerk& perk) { return {{eng::json::ToJson(perk)}}; }

BuildEditor::BuildEditRequest BuildEditor::BuildEditRequest::Of(const BuildFields& fields) {
  BuildEditRequest request;
  // The token is read when the request is built, not when it is sent.
  request.token = AdminLoginController::Token();
  request.name = fields.name;
  request.description = fields.description;
  request.price = fields.price;
  request.dwellersRent = fields.dwellersRent;
  request.landRent = fields.landRent;
  request.buildCategory = fields.buildCategory;
  request.dwellers = {eng::json::NullableString(fields.dwellersCategory), fields.dwellersLimits};
  request.buildingTime = fields.buildingTime;
  for (const PerkEntry& perk : fields.perks) request.perks.push_back(perk.json);
  request.properties = fields.properties;
  request.minUserLevel = fields.minUserLevel;
  request.disabled = fields.disabled;
  return request;
}

void BuildEditor::Builds(eng::Component* host, bool disabled, Callback onSuccess, Callback onFailure) {
  if (_buildsProcess.IsBusy()) {
    eng::Log::Error("Builds getting is already in process...");
    return;
  }
  AdminCall::Start(host, BuildsProcess(_buildsProcess.Enter(), disabled, std::move(onSuccess), std::move(onFailure)));
}

// Parameters are taken by value because the coroutine keeps them across the await, when the
// caller's objects may be gone.
eng::Task BuildEditor::BuildsProcess(SingleFlight::Guard guard, bool disabled, Callback onSuccess,
                                     Callback onFailure) {
  BuildsRequest body{AdminLoginController::Token(), disabled ? "true" : "false"};
  AdminCall::Outcome outcome;
  co_await AdminCall::Post("/buildType/list", std::move(body), outcome);
  if (outcome.ok) {
    // Read into a fresh object, so fields absent from this reply do not keep values from the last
    // one. A failed call leaves the stored reply as it was.
    BuildsResponse response;
    eng::json::ParsedText(outcome.text).Read(response);
    LastBuildsResponse = std::move(response);
    eng::Log::Info("Builds done");
  }
  // Released before the callback, so the callback can start the next list call without finding it
  // busy.
  guard = {};
  Call(outcome.ok ? onSuccess : onFailure);
}

void BuildEditor::Edit(eng::Component* host, const std::string& buildTypeId, const BuildFields& fields,
                       Callback onSuccess, Callback onFailure) {
  if (_buildEditProcess.IsBusy()) {
    eng::Log::Error("Builds edit is already in process...");
    return;
  }
  // Checked before the mark is entered, so a rejected id leaves it free. The failure callback then
  // runs inside this call, without a task.
  const auto segment = UrlPath::Segment(buildTypeId);
  if (!segment) {
    eng::Log::Error("Build edit needs the type's id");
    Call(onFailure);
    return;
  }
  AdminCall::Start(host, EditProcess(_buildEditProcess.Enter(), "/buildType/" + *segment + "/edit",
                          BuildEditRequest::Of(fields), std::move(onSuccess), std::move(onFailure)));
}

eng::Task BuildEditor::EditProcess(SingleFlight::Guard guard, std::string path, BuildEditRequest body,
                                   Callback onSuccess, Callback onFailure) {
  // Must come before the body is moved into Post; the token is kept out of the log.
  eng::Log::Info(AdminCall::WithoutToken(body));
  AdminCall::Outcome outcome;
  co_await AdminCall::Post(path, std::move(body), outcome);
  eng::Log::Info(outcome.url + " " + outcome.text);
  if (outcome.ok) eng::Log::Info("Build edit done");
  guard = {};
  Call(outcome.ok ? onSuccess : onFailure);
}

void BuildEditor::Add(eng::Component* host, BuildFields fields, Callback onSuccess, Callback onFailure) {
  if (_buildEditProcess.IsBusy()) {
    eng::Log::Error("Builds edit is already in process...");
    return;
  }
  // fields is a copy, so these resets do not touch the caller's values.
  fields.properties.reset();
  fields.minUserLevel = 0;
  fields.disabled = false;
  AdminCall::Start(host, AddProcess(_buildEditProcess.Enter(), BuildEditRequest::Of(fields), std::move(onSuccess),
                         std::move(onFailure)));
}

eng::Task BuildEditor::AddProcess(SingleFlight::Guard guard, BuildEditRequest body, Callback onSuccess,
                                  Callback onFailure) {
  AdminCall::Outcome outcome;
  co_await AdminCall::Post("/buildType/create", std::move(body), outcome);
  eng::Log::Info(outcome.text);
  if (outcome.ok) eng::Log::Info("Build add done");
  // The creation calls back first, then clears its mark.
  Call(outcome.ok ? onSuccess : onFailure);
  // The mark is still set during the callback, so an Edit or Add made directly from it is refused
  // as busy.
  guard = {};
}
