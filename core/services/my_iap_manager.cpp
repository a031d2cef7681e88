/*
 * Connects the game to LocalStore: it registers itself as the listener, starts purchases and
 * raises OnPurchased with each receipt. Purchases are refused until the store's posted
 * OnInitialized arrives, so a new manager is not usable at once. Receipts remain in the store's
 * file until ConfirmPurchase, and RedeliverPending raises the oldest again.
 */
#include "core/services/my_iap_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/text/string_format.h"

MyIAPManager::OnPurchasedEvent MyIAPManager::OnPurchased;
bool MyIAPManager::NeverInitializes = false;

const std::vector<std::string>& MyIAPManager::ProductIds() {
  static const std::vector<std::string> ids{"1st_tarvs_pack", "2nd_tarvs_pack", "3rd_tarvs_pack", "4th_tarvs_pack",
                                            "5th_tarvs_pack", "6th_tarvs_pack", "1st_fence_pack", "1st_suit_pack",
                                            "1st_build_pack", "2st_build_pack", "3st_build_pack"};
  return ids;
}

MyIAPManager::MyIAPManager() { LocalStore::Initialize(this); }

// Work already posted for this object is dropped from here on, so none reaches a destroyed
// manager.
MyIAPManager::~MyIAPManager() { LocalStore::Forget(this); }

// onSuccess means that the purchase was started, not paid: it may run while the dialog is still
// open. Payment is announced through OnPurchased, and a later cancel reaches OnPurchaseFailed, not
// onFailure.
void MyIAPManager::BuyProductID(const std::string& productId, std::function<void()> onSuccess,
                                std::function<void()> onFailure) {
  if (!IsInitialized()) {
    eng::Log::Info("BuyProductID FAIL. Not initialized.");
    if (onFailure) onFailure();
    return;
  }
  const auto& ids = ProductIds();
  // The id must be in both this class's list and the store's catalogue; a product added to just
  // one of them cannot be bought.
  if (std::find(ids.begin(), ids.end(), productId) == ids.end() || !LocalStore::FindProduct(productId)) {
    eng::Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    if (onFailure) onFailure();
    return;
  }
  eng::Log::Info(eng::Format("Purchasing product asychronously: '{0}'", productId));
  LocalStore::InitiatePurchase(productId);
  if (onSuccess) onSuccess();
}

std::string MyIAPManager::DebugInfo() const {
  if (!IsInitialized()) return "Store: not initialized";
  std::string info = "Store: initialized (local stand-in store)";
  for (const std::string& id : ProductIds())
    if (const LocalStore::Product* product = LocalStore::FindProduct(id))
      info += "\n" + product->title + " | " + product->description + " | " + product->priceText;
  return info;
}

void MyIAPManager::ConfirmPurchase(const std::string& receipt) {
  // The loop walks a copy of the list, so rewriting the file inside it is harmless. Receipts are
  // compared as whole text: pass the string exactly as OnPurchased gave it.
  for (const LocalStore::Purchase& purchase : LocalStore::PendingPurchases())
    if (purchase.receipt == receipt) LocalStore::ConfirmPendingPurchase(purchase.transactionId);
}

bool MyIAPManager::RedeliverPending() {
  // This local copy keeps the receipt alive during Raise, even if a listener confirms the purchase
  // at once.
  std::vector<LocalStore::Purchase> pending = LocalStore::PendingPurchases();
  if (pending.empty()) return false;
  eng::Log::Info("Store: the receipt of " + pending.front().productId + " is still pending; sending it again");
  OnPurchased.Raise(pending.front().receipt);
  return true;
}

void MyIAPManager::OnInitialized() { _initialized = true; }

void MyIAPManager::OnInitializeFailed(const std::string& reason) {
  eng::Log::Warning("Store initialisation failed: " + reason);
}

LocalStore::ProcessingResult MyIAPManager::ProcessPurchase(const LocalStore::Purchase& purchase) {
  OnPurchased.Raise(purchase.receipt);
  // Returning Complete would delete the record as soon as the listeners return, before any later
  // answer from the server.
  return LocalStore::ProcessingResult::Pending;
}

void MyIAPManager::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  eng::Log::Info("Store: the purchase of " + productId + " did not go through: " + reason);
}
