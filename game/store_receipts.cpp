/*
 * Passes a receipt to PurchaseController and confirms it with PurchUnit after either callback, so
 * a refused receipt is closed like an accepted one.
 */
#include "game/store_receipts.h"

#include "core/account/network_controller.h"
#include "engine/core/log.h"
#include "game/purchase_controller.h"

void StoreReceipts::InstallIfNone() {
  // The static object outlives this call, so the installed pointer stays valid.
  static StoreReceipts receipts;
  if (!ReceiptDelivery::Installed()) ReceiptDelivery::Install(&receipts);
}

void StoreReceipts::Deliver(const std::string& receipt) {
  auto finish = [receipt] {
    if (NetworkController::PurchUnit) NetworkController::PurchUnit->ConfirmPurchase(receipt);
  };
  PurchaseController::Purchase(
      receipt,
      [finish] {
        eng::Log::Info("Purchase success");
        finish();
      },
      [finish] {
        eng::Log::Warning("Purchase failed");
        finish();
      });
}

bool StoreReceipts::Busy() const { return PurchaseController::IsBusy(); }
