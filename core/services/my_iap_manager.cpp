#include "core/services/my_iap_manager.h"

MyIAPManager::OnPurchasedEvent MyIAPManager::OnPurchased;
bool MyIAPManager::NeverInitializes = false;

std::string MyIAPManager::DebugInfo() const {
  return std::string("Store: ") + (IsInitialized() ? "initialized (local stand-in)" : "not initialized");
}
