#pragma once
// The platform store. No phone store exists on this machine: this local stand-in has the game's product
// catalogue, initialises a frame after it is asked to, asks the player to confirm each purchase in a dialog
// (the setting "store.answer" = "pay" or "cancel" answers for tests and headless runs), and issues receipts
// signed with HMAC-SHA256 under the key of the file named by the setting "store.receipt_key_file" (or the
// setting "store.receipt_key"), the key the game server is given too.
// A paid purchase stays pending in "store_pending.json" in the data folder until the game confirms it.
#include <optional>
#include <string>
#include <vector>

class LocalStore {
 public:
  static constexpr const char* kStoreName = "LocalStore";
  static constexpr const char* kPendingFile = "store_pending.json";

  struct Product {
    std::string id;
    std::string title;
    std::string description;
    std::string priceText;
  };

  struct Purchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;  // JSON text: Store, TransactionID, ProductId, Signature
  };

  // The store's side of a purchase handed to the game: done at once, or kept until confirmed.
  enum class ProcessingResult { Complete, Pending };

  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    virtual ProcessingResult ProcessPurchase(const Purchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, const std::string& reason) = 0;
  };

  static const std::vector<Product>& Catalogue();
  static const Product* FindProduct(const std::string& productId);

  // The listener hears the result in the next frame.
  static void Initialize(Listener* listener);
  // Forgets a listener that is going away; calls already posted to it are dropped.
  static void Forget(Listener* listener);
  static void InitiatePurchase(const std::string& productId);
  // Finishes a pending purchase: it leaves the pending file.
  static void ConfirmPendingPurchase(const std::string& transactionId);
  static std::vector<Purchase> PendingPurchases();

  static std::string Sign(const std::string& key, const std::string& message);

 private:
  static void Pay(const std::string& productId);
  static void SavePending(const std::vector<Purchase>& pending);
};
