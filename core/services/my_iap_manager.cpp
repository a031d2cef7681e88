#include "core/services/my_iap_manager.h"

MyIAPManager::OnPurchasedEvent MyIAPManager::OnPurchased;
bool MyIAPManager::NeverInitializes = false;

MyIAPManager::MyIAPManager() : _initialized(!NeverInitializes) {}

std::string MyIAPManager::DebugInfo() const {
  return std::string("Store: ") + (_initialized ? "initialized (local stand-in)" : "not initialized");
}
