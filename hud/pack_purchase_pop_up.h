#pragma once
// The purchase pop-up of a luxury building pack that a store card opens by name and then fills. The screens
// install it while it is shown; with none installed the card's opened window is left as it is.
#include <string>

#include "engine/core/installable.h"

class PackPurchasePopUp : public eng::Installable<PackPurchasePopUp> {
 public:
  static constexpr const char* kWindowName = "PurchasePopUp";

  // Shows the pack's title, price and picture and binds the buy button to the pack's store product.
  virtual void Init(const std::string& productId, const std::string& cost) = 0;

 protected:
  ~PackPurchasePopUp() = default;
};
