#pragma once
// The game's connection to the store (see LocalStore): registers the eleven products, starts purchases and
// hands the receipt of every paid purchase to the OnPurchased listeners. A purchase stays pending in the store
// until the game server has accepted or refused its receipt (ConfirmPurchase), so a lost reply never loses it;
// RedeliverPending hands the oldest pending receipt to the listeners again.
#include <functional>
#include <string>
#include <vector>

#include "core/services/local_store.h"
#include "engine/core/event.h"

class MyIAPManager : public LocalStore::Listener {
 public:
  using OnPurchasedEvent = eng::Event<const std::string&>;
  static OnPurchasedEvent OnPurchased;
  // Tests of the start-up's waiting stage: the store never finishes initialising.
  static bool NeverInitializes;

  static const std::vector<std::string>& ProductIds();

  MyIAPManager();
  ~MyIAPManager() override;
  MyIAPManager(const MyIAPManager&) = delete;
  MyIAPManager& operator=(const MyIAPManager&) = delete;

  bool IsInitialized() const { return _initialized && !NeverInitializes; }
  void BuyProductID(const std::string& productId, std::function<void()> onSuccess, std::function<void()> onFailure);
  std::string DebugInfo() const;

  // The server has answered for this receipt: the store forgets the purchase.
  void ConfirmPurchase(const std::string& receipt);
  // Hands the oldest pending receipt to the listeners again; false when nothing is pending.
  bool RedeliverPending();

  void OnInitialized() override;
  void OnInitializeFailed(const std::string& reason) override;
  LocalStore::ProcessingResult ProcessPurchase(const LocalStore::Purchase& purchase) override;
  void OnPurchaseFailed(const std::string& productId, const std::string& reason) override;

 private:
  bool _initialized = false;
};
