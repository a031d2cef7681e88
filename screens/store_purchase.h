#pragma once
// A purchase started from the shop or the building pack pop-up: the store is asked for the product, and
// once the game server has accepted a receipt of a product started here, "PurchaseDone_" and its id is sent
// to analytics, once per started purchase; a refused receipt or a purchase that never started sends none.
#include <functional>
#include <string>

class StorePurchase {
 public:
  // onStarted runs when the store has begun the purchase; nothing runs without a store or for a product it
  // cannot sell (the store logs why).
  static void Buy(const std::string& productId, std::function<void()> onStarted);
  // Started purchases still waiting for the server's verdict on their receipt.
  static int Waiting(const std::string& productId);
  static void ResetForTests();
};
