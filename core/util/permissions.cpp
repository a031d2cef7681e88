/*
 * Decides which features are available, mostly by comparing the level in the stored login response
 * with a static minimum. HavePermission rejects values out of range, answers the premium shop from
 * a flag and the road button from a rule of its own, and leaves the rest to GetRequiredLevel. The
 * road rule depends on a query installed through SetOpenedSegmentsQuery and refuses until there is
 * one.
 */
#include "core/util/permissions.h"

#include <string>

#include "core/account/login_controller.h"
#include "engine/core/log.h"

// These minimums are inclusive: with 2 here, quests open on reaching level 2. They are not const,
// so a change at run time affects the next check.
int32_t Permissions::QuestLevel = 2;
int32_t Permissions::BuyProductsLevel = 7;
int32_t Permissions::CustomPerkPriceLevel = 8;
int32_t Permissions::ForpesLevel = 4;
int32_t Permissions::RentLevel = 3;
int32_t Permissions::RaidsLevel = 6;
int32_t Permissions::DailyRewardsLevel = 2;
int32_t Permissions::BankDepositLevel = 9;
int32_t Permissions::MafiaRacketLevel = 11;
int32_t Permissions::TransportCenterLevel = 25;
int32_t Permissions::TradingLevel = 31;
int32_t Permissions::InfinityLevel = 99;
double Permissions::QuestReloadDelay = 1.0;
bool Permissions::_premiumShop = true;
bool Permissions::_unlockAll = false;
Permissions::OpenedSegmentsQuery Permissions::_openedSegments;

namespace {
// Serves the error text of SetPermission, which prints the number instead when this returns null.
const char* MemberName(PermissionType type) {
  switch (type) {
    case PermissionType::Quests: return "Quests";
    case PermissionType::BuyProducts: return "BuyProducts";
    case PermissionType::CustomPerkPrice: return "CustomPerkPrice";
    case PermissionType::RoadButton: return "RoadButton";
    case PermissionType::Forpes: return "Forpes";
    case PermissionType::Rent: return "Rent";
    case PermissionType::Raids: return "Raids";
    case PermissionType::DailyRewards: return "DailyRewards";
    case PermissionType::BankDeposit: return "BankDeposit";
    case PermissionType::MafiaRacket: return "MafiaRacket";
    case PermissionType::TransportCenter: return "TransportCenter";
    case PermissionType::Trading: return "Trading";
    case PermissionType::Infitity: return "Infitity";
    case PermissionType::PremiumShop: return "PremiumShop";
  }
  return nullptr;
}
}  // namespace

void Permissions::SetOpenedSegmentsQuery(OpenedSegmentsQuery query) { _openedSegments = std::move(query); }

bool Permissions::HavePermission(PermissionType permissionType) {
  // The upper bound is fixed, so a permission numbered above 13 is refused until it is raised.
  if (static_cast<int32_t>(permissionType) < 0 || static_cast<int32_t>(permissionType) > 13) {
    eng::Log::Error("Permission error? Or what");
    return false;
  }
  int level = LoginController::LoginResponse.data.level;
  // Both special cases must come before the comparison: GetRequiredLevel gives -1 for them, which
  // a level of 0 would already pass.
  if (permissionType == PermissionType::PremiumShop) return _premiumShop;
  if (permissionType == PermissionType::RoadButton) return RoadButtonPermission(level);
  return level >= GetRequiredLevel(permissionType);
}

bool Permissions::RoadButtonPermission(int level) {
  if (level <= 4) return false;
  // No query, or a query without an answer, leaves this empty and the button is refused.
  std::optional<int> opened = _openedSegments ? _openedSegments() : std::nullopt;
  if (!opened) return false;
  // The allowance is 2 at levels 5 to 9, 3 at 10 to 14 and 4 from 15 on. At level 12, two opened
  // segments pass and three do not.
  int allowance = level < 10 ? 2 : level < 15 ? 3 : 4;
  return *opened < allowance;
}

int Permissions::GetRequiredLevel(PermissionType permissionType) {
  switch (permissionType) {
    case PermissionType::Quests: return QuestLevel;
    case PermissionType::BuyProducts: return BuyProductsLevel;
    case PermissionType::CustomPerkPrice: return CustomPerkPriceLevel;
    case PermissionType::Forpes: return ForpesLevel;
    case PermissionType::Rent: return RentLevel;
    case PermissionType::Raids: return RaidsLevel;
    case PermissionType::DailyRewards: return DailyRewardsLevel;
    case PermissionType::BankDeposit: return BankDepositLevel;
    case PermissionType::MafiaRacket: return MafiaRacketLevel;
    case PermissionType::TransportCenter: return TransportCenterLevel;
    case PermissionType::Trading: return TradingLevel;
    case PermissionType::Infitity: return InfinityLevel;
    case PermissionType::RoadButton:
    case PermissionType::PremiumShop: return -1;
  }
  return -1;
}

void Permissions::SetPermission(PermissionType permissionType, bool value) {
  // The premium shop alone has a flag to store. The other permissions are worked out at each
  // check, so a request to set one is logged and changes nothing.
  if (permissionType == PermissionType::PremiumShop) {
    _premiumShop = value;
    return;
  }
  const char* name = MemberName(permissionType);
  eng::Log::Error(std::string("Cannot set Permission ") + (name ? name : std::to_string(static_cast<int32_t>(permissionType))));
}

void Permissions::UnlockAll() { _unlockAll = true; }
