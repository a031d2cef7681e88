#pragma once
// What the network host asks of the game server's purchase check: hand a store receipt over, and whether a
// hand-over runs. The game installs it; with none installed receipts stay pending in the store.
#include <string>

#include "engine/core/installable.h"

class ReceiptDelivery : public eng::Installable<ReceiptDelivery> {
 public:
  virtual ~ReceiptDelivery() = default;

  // The store forgets the purchase once the server accepted or refused it.
  virtual void Deliver(const std::string& receipt) = 0;
  virtual bool Busy() const = 0;
};
