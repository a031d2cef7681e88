#pragma once
// The store manager. The client has no phone store here: this stand-in is initialised as soon as it is
// made, and for as long as NeverInitializes is set it is not (tests of the start-up's waiting stage).
#include <string>

#include "engine/core/event.h"

class MyIAPManager {
 public:
  using OnPurchasedEvent = eng::Event<const std::string&>;
  // Raised with the receipt text of every completed purchase.
  static OnPurchasedEvent OnPurchased;
  static bool NeverInitializes;

  bool IsInitialized() const { return !NeverInitializes; }
  std::string DebugInfo() const;
};
