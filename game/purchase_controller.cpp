#include "game/purchase_controller.h"

#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "engine/core/log.h"

eng::Event<> PurchaseController::OnPurchaseDone;
eng::Event<> PurchaseController::OnPurchaseFailed;

void PurchaseController::Purchase(const std::string& receipt, Callback onSuccess, Callback onFailure) {
  if (_purchaseProcess.IsBusy()) {
    eng::Log::Error("Purchase is already in process...");
    return;
  }
  Request request{RequestController::Token(), receipt};
  NetworkController::StartProcess(
      PurchaseProcess(_purchaseProcess.Enter(), std::move(request), std::move(onSuccess), std::move(onFailure)));
}

eng::Task PurchaseController::PurchaseProcess([[maybe_unused]] SingleFlight::Guard guard, Request request,
                                              Callback onSuccess, Callback onFailure) {
  RequestController::Reply<Response> reply;
  co_await RequestController::Post(RequestController::ServerPath() + "/purchase/create", std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    Call(onSuccess);
    OnPurchaseDone.Raise();
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
    OnPurchaseFailed.Raise();
  }
}
