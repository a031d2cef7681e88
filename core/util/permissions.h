#pragma once
// Features opened by the player's level, and the premium-shop switch of the scripted tutorials.
#include <cstdint>
#include <functional>
#include <optional>

enum class PermissionType : int32_t {
  Quests = 0,
  BuyProducts = 1,
  CustomPerkPrice = 2,
  RoadButton = 3,
  Forpes = 4,
  Rent = 5,
  Raids = 6,
  DailyRewards = 7,
  BankDeposit = 8,
  MafiaRacket = 9,
  TransportCenter = 10,
  Trading = 11,
  Infitity = 12,
  PremiumShop = 13,
};

class Permissions {
 public:
  static int32_t QuestLevel;
  static int32_t BuyProductsLevel;
  static int32_t CustomPerkPriceLevel;
  static int32_t ForpesLevel;
  static int32_t RentLevel;
  static int32_t RaidsLevel;
  static int32_t DailyRewardsLevel;
  static int32_t BankDepositLevel;
  static int32_t MafiaRacketLevel;
  static int32_t TransportCenterLevel;
  static int32_t TradingLevel;
  static int32_t InfinityLevel;
  static double QuestReloadDelay;

  // Opened segments of the street slot the player owns, or none without a slot; the city fills it in.
  using OpenedSegmentsQuery = std::function<std::optional<int>()>;
  static void SetOpenedSegmentsQuery(OpenedSegmentsQuery query);

  static bool HavePermission(PermissionType permissionType);
  // The level that opens the feature; -1 for RoadButton, PremiumShop and values outside the enumeration.
  static int GetRequiredLevel(PermissionType permissionType);
  // Only PremiumShop can be set; other types are refused with a log line.
  static void SetPermission(PermissionType permissionType, bool value);
  static void UnlockAll();

 private:
  static bool RoadButtonPermission(int level);

  static bool _premiumShop;
  static bool _unlockAll;
  static OpenedSegmentsQuery _openedSegments;
};
