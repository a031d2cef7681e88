#pragma once
// The store manager. The client has no phone store here: this stand-in is initialised as soon as it is
// made, unless NeverInitializes is set (tests of the start-up's waiting stage).
#include <string>

#include "engine/core/event.h"

class MyIAPManager {
 public:
  using OnPurchasedEvent = eng::Event<const std::string&>;
  // Raised with the receipt text of every completed purchase.
  static OnPurchasedEvent OnPurchased;
  static bool NeverInitializes;

  MyIAPManager();
  bool IsInitialized() const { return _initialized; }
  std::string DebugInfo() const;

 private:
  bool _initialized = false;
};
