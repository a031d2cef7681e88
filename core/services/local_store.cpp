/*
 * Runs a purchase from request to confirmation and keeps paid ones in a JSON file.
 * InitiatePurchase checks the product and gets an answer from the setting or the dialog; Pay then
 * signs a receipt, saves the purchase and posts it to the listener. The purchase leaves the file
 * when the listener returns Complete or ConfirmPendingPurchase is called later. The listener is
 * called through posted work only, never from inside the call that caused it.
 */
#include "core/services/local_store.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/ui/yes_no_dialog.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/settings.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/prefs/app_data.h"

namespace {
// Not owned. The object registered here must call Forget before it is destroyed, because posted
// work compares against this pointer before using it.
LocalStore::Listener* listener = nullptr;

struct PendingRecord {
  std::string productId;
  std::string transactionId;
  std::string receipt;
  TARVOSA_RECORD(productId, transactionId, receipt)
};
// The root object of the pending file. SavePending and PendingPurchases both go through it, so a
// renamed field would make purchases already on disk unreadable under the new name.
struct PendingFile {
  std::vector<PendingRecord> purchases;
  TARVOSA_RECORD(purchases)
};

// Draws 32 hex digits, 128 random bits, so ids need no check against those already pending.
// ConfirmPendingPurchase relies on an id naming one purchase.
std::string NewTransactionId() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

// What the signature covers: the receipt's fields joined by "|".
std::string SignedText(const std::string& transactionId, const std::string& productId) {
  // For transaction "ab12" and product "1st_suit_pack" this gives "LocalStore|ab12|1st_suit_pack".
  // Whoever checks a receipt must join the same fields in the same order, or the signatures
  // differ.
  return std::string(LocalStore::kStoreName) + "|" + transactionId + "|" + productId;
}

// The signing key: the file named by "store.receipt_key_file", else the setting "store.receipt_key".
std::string ReceiptKey() {
  std::string file = eng::Settings::Get("store.receipt_key_file", "");
  // A configured file wins outright: if it cannot be read, the "store.receipt_key" setting is not
  // tried instead.
  if (file.empty()) return eng::Settings::Get("store.receipt_key", "");
  std::ifstream in(file);
  std::string key;
  // Only the first line counts, without its line break, so a newline at the end of the file does
  // not become part of the key.
  std::getline(in, key);
  if (key.empty()) eng::Log::Error("Store: the receipt key file " + file + " is missing or empty; receipts go unsigned");
  return key;
}

// Posts work for the listener that is current now; dropped when it was forgotten in between.
void PostToListener(std::function<void(LocalStore::Listener&)> work) {
  // The target is remembered at posting time and compared again when the work runs. If Forget or a
  // new Initialize came in between, the pointers differ and the old one is never dereferenced.
  // With no listener at all the work is dropped too.
  LocalStore::Listener* target = listener;
  eng::MainThread::Post([target, work = std::move(work)] {
    if (target && target == listener) work(*target);
  });
}
}  // namespace

const std::vector<LocalStore::Product>& LocalStore::Catalogue() {
  // Built once and never changed, so pointers from FindProduct stay valid while the program runs.
  // Ids are matched exactly, "2st" and "3st" included, and must also be in
  // MyIAPManager::ProductIds to be bought through that class.
  static const std::vector<Product> products{
      {"1st_tarvs_pack", "1,000 tarvs", "A handful of tarvs", "$0.99"},
      {"2nd_tarvs_pack", "2,500 tarvs", "A pocket of tarvs", "$1.99"},
      {"3rd_tarvs_pack", "6,000 tarvs", "A bag of tarvs", "$4.99"},
      {"4th_tarvs_pack", "15,000 tarvs", "A case of tarvs", "$9.99"},
      {"5th_tarvs_pack", "40,000 tarvs", "A safe of tarvs", "$19.99"},
      {"6th_tarvs_pack", "100,000 tarvs", "A vault of tarvs", "$49.99"},
      {"1st_fence_pack", "Fence colours", "Colour the fences of your street", "$2.99"},
      {"1st_suit_pack", "Suit colours", "Colour your dwellers' suits", "$2.99"},
      {"1st_build_pack", "Store", "A luxury store for your street", "$4.99"},
      {"2st_build_pack", "Theatre", "A luxury theatre for your street", "$9.99"},
      {"3st_build_pack", "Tower", "A luxury tower for your street", "$14.99"},
  };
  return products;
}

const LocalStore::Product* LocalStore::FindProduct(const std::string& productId) {
  for (const Product& product : Catalogue())
    if (product.id == productId) return &product;
  return nullptr;
}

void LocalStore::Initialize(Listener* newListener) {
  listener = newListener;
  eng::Log::Info("Store: local stand-in store (no platform store on this machine)");
  PostToListener([](Listener& l) { l.OnInitialized(); });
}

void LocalStore::Forget(Listener* old) {
  // Clears the pointer only if it is still the caller's, so an old listener destroyed after a new
  // one registered does not disconnect the new one.
  if (listener == old) listener = nullptr;
}

void LocalStore::InitiatePurchase(const std::string& productId) {
  const Product* product = FindProduct(productId);
  if (!product) {
    PostToListener([productId](Listener& l) { l.OnPurchaseFailed(productId, "ProductUnavailable"); });
    return;
  }
  // Any value other than "pay" or "cancel" leads to the dialog.
  std::string answer = eng::Settings::Get("store.answer", "");
  if (answer == "pay") return Pay(productId);
  if (answer == "cancel") {
    PostToListener([productId](Listener& l) { l.OnPurchaseFailed(productId, "UserCancelled"); });
    return;
  }
  // The buttons run after this function has returned, so their actions capture the product id by
  // value.
  YesNoDialog::ActionButtonParams buy("Buy", [productId] { Pay(productId); }, true);
  YesNoDialog::ActionButtonParams cancel(
      "Cancel", [productId] { PostToListener([productId](Listener& l) { l.OnPurchaseFailed(productId, "UserCancelled"); }); },
      true);
  YesNoDialog::Show(YesNoDialog::DialogType::Dialog, "Local store: buy " + product->title + " for " + product->priceText + "?",
                    {}, buy, cancel, std::nullopt, "UI/YesNoDialog");
}

void LocalStore::Pay(const std::string& productId) {
  Purchase purchase{productId, NewTransactionId(), {}};
  eng::json::Document receipt{{"Store", kStoreName},
                              {"TransactionID", purchase.transactionId},
                              {"ProductId", productId},
                              {"Signature", Sign(ReceiptKey(),
                                                 SignedText(purchase.transactionId, productId))}};
  purchase.receipt = eng::json::Dump(receipt);
  // The purchase is written to the file before the listener hears of it. If the client stops
  // before the posted work runs, the saved purchase is still there to be delivered again.
  std::vector<Purchase> pending = PendingPurchases();
  pending.push_back(purchase);
  SavePending(pending);
  eng::Log::Info("Store: paid " + productId + ", transaction " + purchase.transactionId);
  PostToListener([purchase](Listener& l) {
    // Pending leaves the record in the file until ConfirmPendingPurchase is called. Complete
    // removes it at once.
    if (l.ProcessPurchase(purchase) == ProcessingResult::Complete) ConfirmPendingPurchase(purchase.transactionId);
  });
}

void LocalStore::ConfirmPendingPurchase(const std::string& transactionId) {
  // Reads the file afresh, so purchases added since the caller last looked are kept. An unknown id
  // removes nothing, which makes confirming twice harmless.
  std::vector<Purchase> pending = PendingPurchases();
  std::erase_if(pending, [&transactionId](const Purchase& p) { return p.transactionId == transactionId; });
  SavePending(pending);
}

// Returns a copy in the order of payment, as Pay appends at the end; callers may take the front as
// the oldest. A missing file means nothing is pending.
std::vector<LocalStore::Purchase> LocalStore::PendingPurchases() {
  std::vector<Purchase> pending;
  std::optional<std::string> text = eng::AppData::ReadText(kPendingFile);
  if (!text) return pending;
  PendingFile file;
  if (!eng::json::Read(*text, file)) {
    // Kept aside for a look by hand rather than overwritten by the next purchase.
    auto path = eng::AppData::ResolvePath(kPendingFile);
    std::error_code error;
    // The overload with an error code keeps a failed rename from throwing.
    if (path) std::filesystem::rename(*path, path->string() + ".corrupt", error);
    eng::Log::Error(std::string("Store: ") + kPendingFile + " is unreadable; moved aside to " + kPendingFile + ".corrupt");
    return pending;
  }
  for (auto& record : file.purchases)
    pending.push_back({std::move(record.productId), std::move(record.transactionId), std::move(record.receipt)});
  return pending;
}

void LocalStore::SavePending(const std::vector<Purchase>& pending) {
  PendingFile file;
  for (const Purchase& p : pending) file.purchases.push_back({p.productId, p.transactionId, p.receipt});
  if (!eng::AppData::WriteText(kPendingFile, eng::json::Write(file)))
    eng::Log::Error(std::string("Store: ") + kPendingFile + " could not be written");
}

std::string LocalStore::Sign(const std::string& key, const std::string& message) {
  // The buffer fits the longest digest OpenSSL can produce; length receives the real size, 32
  // bytes for SHA-256, which gives 64 hex characters.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
       message.size(), digest, &length);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0x3C gives index 3, then 12, so "3c".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}
