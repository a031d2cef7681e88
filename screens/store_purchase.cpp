/*
 * Counts, per product id, the purchases the store has begun, and matches each verdict of
 * PurchaseController against that count. Buy subscribes to the verdicts, then asks the store; the
 * store's callback adds one, a verdict takes one off, and an accepted one sends its event only if
 * there was one to take. The counts and listener ids are function statics shared by all calls
 * until ResetForTests.
 */
#include "screens/store_purchase.h"

#include <map>

#include "core/account/network_controller.h"
#include "core/services/analytics_manager.h"
#include "core/services/my_iap_manager.h"
#include "engine/core/log.h"
#include "game/purchase_controller.h"

namespace {
std::map<std::string, int>& Started() {
  static std::map<std::string, int> started;
  return started;
}

// Takes one started purchase of the product off the list; false when none was waiting.
bool TakeStarted(const std::string& productId) {
  auto found = Started().find(productId);
  if (found == Started().end()) return false;
  // Two started purchases count 2, then 1, then the entry goes, so an entry stands for at least
  // one waiting purchase.
  if (--found->second == 0) Started().erase(found);
  return true;
}

struct Listeners {
  eng::ListenerId done = 0, failed = 0;
};
Listeners& Listening() {
  static Listeners listeners;
  return listeners;
}

void ListenToVerdicts() {
  Listeners& listeners = Listening();
  // A second pair of listeners would take two purchases off for one verdict.
  if (listeners.done) return;
  listeners.done = PurchaseController::OnPurchaseDone.Add([](const std::string& productId) {
    if (TakeStarted(productId)) AnalyticsManager::SendSimpleEvent("PurchaseDone_" + productId);
  });
  listeners.failed = PurchaseController::OnPurchaseFailed.Add([](const std::string& productId) { TakeStarted(productId); });
}
}  // namespace

void StorePurchase::Buy(const std::string& productId, std::function<void()> onStarted) {
  if (!NetworkController::PurchUnit) {
    eng::Log::Warning("There is no store: " + productId + " cannot be bought");
    return;
  }
  ListenToVerdicts();
  NetworkController::PurchUnit->BuyProductID(
      productId,
      [productId, onStarted = std::move(onStarted)] {
        ++Started()[productId];
        if (onStarted) onStarted();
      },
      nullptr);
}

int StorePurchase::Waiting(const std::string& productId) {
  auto found = Started().find(productId);
  return found == Started().end() ? 0 : found->second;
}

void StorePurchase::ResetForTests() {
  Started().clear();
  Listeners& listeners = Listening();
  PurchaseController::OnPurchaseDone.Remove(listeners.done);
  PurchaseController::OnPurchaseFailed.Remove(listeners.failed);
  // Zeroed ids make the next Buy subscribe again.
  listeners = {};
}
