#include "world/building_marker.h"

#include <array>

const char* BuildingMarker::Name(ActualType type) {
  static constexpr std::array<const char*, 20> names{
      "None",        "Building",   "NoAlliance",    "BadAlliance",     "FullProducts",        "Level",
      "BadProductsAmountBuy",      "RaidAttack",    "RaidFinal",       "RaidDefend",          "NeedActivation",
      "BankDeposit", "BankDepositLater",            "BankDepositGet",  "Mafia",               "MafiaLater",
      "Blocked",     "NoRentalPriceMarker",         "RentRequestMarker", "RentAvailableMarker"};
  const auto index = static_cast<size_t>(type);
  return index < names.size() ? names[index] : "Unknown";
}
