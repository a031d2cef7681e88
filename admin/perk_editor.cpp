/*
 * Runs the list, edit and create-pair calls of the perk catalogue as coroutines. Each public
 * starter checks its own SingleFlight and hands the guard to its task, so different kinds may
 * overlap while two of one kind may not. The task posts, gives the guard up and only then calls
 * back. A list reply lands in LastPerksCatalogResponse, the one place GetPerkByPerkId searches.
 */
#include "admin/perk_editor.h"

#include <memory>

#include "admin/admin_call.h"
#include "admin/admin_login_controller.h"
#include "core/net/url_path.h"
#include "engine/json/json_read.h"

PerkEditor::PerksResponse PerkEditor::LastPerksCatalogResponse;

void PerkEditor::GetPerksCatalog(eng::Component* host, bool disabled, Callback onSuccess, Callback onFailure) {
  if (_perksCatalogProcess.IsBusy()) {
    eng::Log::Error("Perk catalog getting already in process...");
    return;
  }
  AdminCall::Start(host, PerksCatalogProcess(_perksCatalogProcess.Enter(), disabled, std::move(onSuccess), std::move(onFailure)));
}

eng::Task PerkEditor::PerksCatalogProcess(SingleFlight::Guard guard, bool disabled, Callback onSuccess,
                                          Callback onFailure) {
  // The flag travels as text because the request's field is a string.
  PerksRequest body{AdminLoginController::Token(), disabled ? "true" : "false"};
  AdminCall::Outcome outcome;
  co_await AdminCall::Post("/perk/list", std::move(body), outcome);
  if (outcome.ok) {
    // Read into a fresh record and moved in whole, so no value of the previous list survives where
    // the reply lacks a field. A failed call leaves the previous list in place.
    PerksResponse response;
    eng::json::ParsedText(outcome.text).Read(response);
    LastPerksCatalogResponse = std::move(response);
    eng::Log::Info("PerksCatalog getting done");
  }
  co_await eng::NextFrame();
  // The guard goes before the callback so that the callback can start another list call:
  // PerksEditorHUD asks for the disabled perks from the success callback of the enabled ones and
  // would otherwise be turned away as busy.
  guard = {};
  Call(outcome.ok ? onSuccess : onFailure);
}

void PerkEditor::PerksEdit(eng::Component* host, const Perk& perk, bool isDisabled, Callback onSuccess,
                           Callback onFailure) {
  if (_perksEditingProcess.IsBusy()) {
    eng::Log::Error("Perk editing already in process...");
    return;
  }
  AdminCall::Start(host, PerksEditProcess(_perksEditingProcess.Enter(), perk, isDisabled, std::move(onSuccess),
                               std::move(onFailure)));
}

// The perk is taken by value because the task goes on after PerksEdit has returned, when a
// reference to the caller's perk might no longer hold.
eng::Task PerkEditor::PerksEditProcess(SingleFlight::Guard guard, Perk perk, bool isDisabled, Callback onSuccess,
                                       Callback onFailure) {
  co_await eng::NextFrame();
  // The id becomes part of the request path, so it must first form a path segment; without one no
  // request is sent.
  const auto segment = UrlPath::Segment(perk._id.Text());
  AdminCall::Outcome outcome;
  if (!segment) {
    eng::Log::Error("Perk edit needs the perk's id");
  } else if (perk.perkType.Text() == "positive") {
    PositivePerkEditRequest body{AdminLoginController::Token(), perk.cost, perk.name, perk.duration, isDisabled};
    co_await AdminCall::Post("/perk/" + *segment + "/edit", std::move(body), outcome);
  } else {
    // Every type other than "positive" takes this branch, an empty one included, and sends
    // antipods in place of a cost.
    NegativePerkEditRequest body{AdminLoginController::Token(), perk.antipods, perk.name, perk.duration, isDisabled};
    co_await AdminCall::Post("/perk/" + *segment + "/edit", std::move(body), outcome);
  }
  if (outcome.ok) eng::Log::Info("Perks editting done");
  guard = {};
  Call(outcome.ok ? onSuccess : onFailure);
}

void PerkEditor::PerkAdd(eng::Component* host, const AddPerkPairRequest& pair, Callback onSuccess,
                         Callback onFailure) {
  if (_perkPairAddingProcess.IsBusy()) {
    eng::Log::Error("Perks add already in process...");
    return;
  }
  AdminCall::Start(host, PerkAddProcess(_perkPairAddingProcess.Enter(), pair, std::move(onSuccess), std::move(onFailure)));
}

eng::Task PerkEditor::PerkAddProcess(SingleFlight::Guard guard, AddPerkPairRequest pair, Callback onSuccess,
                                     Callback onFailure) {
  // The produced perk goes first because the needed perk refers to it by the id that this reply
  // brings.
  AddPerkPairRequest::PositivePerkAddRequest positive{AdminLoginController::Token(), pair.cost,
                                                      eng::json::NullableString(pair.namePositive),
                                                      pair.durationPositive};
  AdminCall::Outcome outcome;
  co_await AdminCall::Post("/perk/create", std::move(positive), outcome);
  AddPerkResponse created;
  if (outcome.ok) eng::json::ParsedText(outcome.text).Read(created);
  // A successful reply without an id is turned into a failure, or the needed perk would be created
  // with an empty antipod.
  if (outcome.ok && created.data._id.Text().empty()) {
    eng::Log::Error("The produced perk's creation reply holds no id; no needed perk is created");
    outcome.ok = false;
  }
  if (!outcome.ok) {
    guard = {};
    Call(onFailure);
    co_return;
  }
  eng::Log::Info("PositivePerk adding done");
  AddPerkPairRequest::NegativePerkAddRequest negative{AdminLoginController::Token(), {created.data._id},
                                                      eng::json::NullableString(pair.nameNegative),
                                                      pair.durationNegative};
  // The outcome is reused and now speaks for the second call alone, so the onFailure below can
  // follow a produced perk that was created.
  co_await AdminCall::Post("/perk/create", std::move(negative), outcome);
  if (outcome.ok) eng::Log::Info("NegativePerk adding done");
  guard = {};
  Call(outcome.ok ? onSuccess : onFailure);
}

// Searches the latest list only: once the disabled perks have been loaded, a perk that was just in
// the enabled list is no longer found.
bool PerkEditor::GetPerkByPerkId(const std::string& perkId, Perk& perk) {
  for (const Perk& candidate : LastPerksCatalogResponse.data.perks) {
    if (candidate._id.Text() != perkId) continue;
    perk = candidate;
    return true;
  }
  return false;
}
