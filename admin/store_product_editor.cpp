/*
 * Sends the store product calls through one shared coroutine. Each public method refuses while its
 * own flight is busy; otherwise it enters the flight and passes the guard to Process, which posts
 * the record, runs one of the two callbacks and then lets the guard go. The kinds have separate
 * flights, so a listing can overlap an edit.
 */
#include "admin/store_product_editor.h"

#include "admin/admin_call.h"
#include "admin/admin_login_controller.h"
#include "core/net/url_path.h"

// Everything is taken by value because the coroutine outlives the call that started it.
template <class Request>
eng::Task StoreProductEditor::Process(SingleFlight::Guard guard, std::string path, Request request, bool logReply,
                                      Callback onSuccess, Callback onFailure) {
  AdminCall::Outcome outcome;
  co_await AdminCall::Post(std::move(path), std::move(request), outcome);
  if (logReply && !outcome.text.empty()) eng::Log::Info(outcome.text);
  Call(outcome.ok ? onSuccess : onFailure);
  // Released only after the callback: one that starts the same kind again straight away still
  // finds it busy.
  guard = {};
}

void StoreProductEditor::IAPCreate(eng::Component* host, const IAPCreateRequest& newIAP, Callback onSuccess,
                                   Callback onFailure) {
  if (_IAPCreateProcess.IsBusy()) {
    eng::Log::Error("IAPCreate is already in process...");
    return;
  }
  AdminCall::Start(host, Process(_IAPCreateProcess.Enter(), "/iap/create", newIAP, true, std::move(onSuccess),
                                 std::move(onFailure)));
}

void StoreProductEditor::IAPsGet(eng::Component* host, Callback onSuccess, Callback onFailure) {
  if (_IAPsGetProcess.IsBusy()) {
    eng::Log::Error("IAPsGet is already in process...");
    return;
  }
  AdminCall::Start(host, Process(_IAPsGetProcess.Enter(), "/iap/list", IAPsGetRequest{AdminLoginController::Token()},
                                 true, std::move(onSuccess), std::move(onFailure)));
}

void StoreProductEditor::IAPEdit(eng::Component* host, const std::string& IAPId, const IAPEditRequest& newIAP,
                                 Callback onSuccess, Callback onFailure) {
  if (_IAPEditProcess.IsBusy()) {
    eng::Log::Error("IAPEdit is already in process...");
    return;
  }
  // The id is checked before the flight is entered, so a refused one leaves the kind free; unlike
  // the busy case it does run onFailure.
  const auto segment = UrlPath::Segment(IAPId);
  if (!segment) {
    eng::Log::Error("IAPEdit needs a store product id");
    Call(onFailure);
    return;
  }
  AdminCall::Start(host, Process(_IAPEditProcess.Enter(), "/iap/" + *segment + "/edit", newIAP, false,
                                 std::move(onSuccess), std::move(onFailure)));
}
