/*
 * Sends a store receipt to the server and reports the verdict to both the caller and the global
 * events. Purchase takes the single-flight slot and reads the product id from the receipt, and the
 * coroutine carries that id through to the event.
 */
#include "game/purchase_controller.h"

#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"

PurchaseController::OnVerdictEvent PurchaseController::OnPurchaseDone;
PurchaseController::OnVerdictEvent PurchaseController::OnPurchaseFailed;

std::string PurchaseController::ProductIdOf(const std::string& receipt) {
  auto parsed = eng::json::Parse(receipt);
  // Unparsable text and JSON that is not an object both give an empty id; the receipt is still
  // sent, as the id serves only the events.
  if (!parsed || !parsed->is_object()) return {};
  auto found = parsed->find("ProductId");
  return found != parsed->end() && found->is_string() ? found->get<std::string>() : std::string();
}

void PurchaseController::Purchase(const std::string& receipt, Callback onSuccess, Callback onFailure) {
  if (_purchaseProcess.IsBusy()) {
    eng::Log::Error("Purchase is already in process...");
    return;
  }
  Request request{RequestController::Token(), receipt};
  // The product id travels separately because the request, with the receipt in it, is moved into
  // the post.
  NetworkController::StartProcess(PurchaseProcess(_purchaseProcess.Enter(), std::move(request), ProductIdOf(receipt),
                                                  std::move(onSuccess), std::move(onFailure)));
}

eng::Task PurchaseController::PurchaseProcess([[maybe_unused]] SingleFlight::Guard guard, Request request,
                                              std::string productId, Callback onSuccess, Callback onFailure) {
  RequestController::Reply<Response> reply;
  co_await RequestController::Post(RequestController::ServerPath() + "/purchase/create", std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    // The caller's callback runs before the event, on failure too, so listeners see whatever it
    // changed.
    Call(onSuccess);
    OnPurchaseDone.Raise(productId);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
    OnPurchaseFailed.Raise(productId);
  }
}
