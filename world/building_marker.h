#pragma once
// The marker state of a building model that the main HUD turns into a screen marker.
#include <cstdint>
#include <functional>

#include "engine/core/component.h"

class BuildingMarker : public eng::Component {
 public:
  enum class ActualType : int32_t {
    None = 0,
    Building = 1,
    NoAlliance = 2,
    BadAlliance = 3,
    FullProducts = 4,
    Level = 5,
    BadProductsAmountBuy = 6,
    RaidAttack = 7,
    RaidFinal = 8,
    RaidDefend = 9,
    NeedActivation = 10,
    BankDeposit = 11,
    BankDepositLater = 12,
    BankDepositGet = 13,
    Mafia = 14,
    MafiaLater = 15,
    Blocked = 16,
    NoRentalPriceMarker = 17,
    RentRequestMarker = 18,
    RentAvailableMarker = 19,
  };

  static const char* Name(ActualType type);

  ActualType GetActualType() const { return _actualType; }
  void SetActualType(ActualType type) { _actualType = type; }
  // What the screen marker's button does for kinds without a fixed action; empty for none.
  const std::function<void()>& GetDefaultAction() const { return _defaultAction; }
  void SetDefaultAction(std::function<void()> action) { _defaultAction = std::move(action); }

  // Set by the model: the kind shown when no rule asks for another.
  ActualType _defaultType = ActualType::None;

 private:
  ActualType _actualType = ActualType::None;
  std::function<void()> _defaultAction;
};
