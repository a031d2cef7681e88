#pragma once
// Store receipts to the game server's purchase check: the store forgets a purchase once the server accepted
// or refused it, and keeps it for the next try when the check did not get an answer.
#include <string>

#include "core/account/receipt_delivery.h"

class StoreReceipts final : public ReceiptDelivery {
 public:
  // Installs the game's receipt delivery unless one is installed.
  static void InstallIfNone();

  void Deliver(const std::string& receipt) override;
  bool Busy() const override;
};
