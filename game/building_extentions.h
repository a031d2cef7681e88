#pragma once
// Metrics on building records and the live maps: supplier qualities, alliance yield, the region market of a
// perk, supplier production times. Nothing here changes game state.
#include <cstdint>
#include <string>

#include "game/build_controller.h"
#include "game/builds_controller.h"

class BuildingExtentions {
 public:
  using Build = BuildsController::Build;
  using Positive = BuildsController::Positive;
  using Negative = BuildsController::Negative;

  // The region market of one produced perk.
  struct PositivePerkMetrics {
    // Lines of the perk that supply a need.
    int32_t inAlliance = 0;
    // Needs of the paired needed perk without a supplier.
    int32_t needAlliance = 0;
    int64_t minPrice = 0;
    int64_t maxPrice = 0;
    int64_t avgPrice = 0;
    int32_t totalProducedCount = 0;
    // Units still to buy over all needs of the paired needed perk.
    int32_t totalNeededCount = 0;

    bool Demanded() const { return totalProducedCount < totalNeededCount; }
  };

  // The share of the need's current period still to run, at the sign-in anchor's clock; below 0 after the
  // period's end, and 0 for a period without length.
  static float GetFullness(const Negative& negativePerk);
  // A construction or demolition is running.
  static bool IsInBuilding(const Build& build);
  static bool IsInDestroying(const Build& build);
  // The need is fully supplied.
  static bool IsFull(const Negative& negativePerk);
  // Units still to buy this period.
  static int RequiredPerkCount(const Negative& negativePerk);

  // What the alliance of the line and the need yields over time seconds: the slower of the line's production
  // and the need's consumption, times the price. -1 (with an error line) when the need is not linked to the
  // line, 0 while the line is stopped or when neither side has a rate.
  static int32_t GetAvgAlliancePrice(const Positive& positivePerk, const Negative& negativePerk, float time);
  // The warehouse is full.
  static bool Fulled(const Positive& positivePerk);
  static bool Demanded(const Positive& positivePerk);
  // The market of the line's catalogue perk over every line and need of the region, the player's included.
  static PositivePerkMetrics GetMetrics(const Positive& positivePerk);

  // The raid order with the greatest activation, the earlier one on a tie; an empty order when none.
  static BuildsController::RaidOrder GetLastRaid(const Build& build);
  // Dwellers living in the building now; a negative count reads as 0.
  static int32_t TotalActiveDwellers(const Build& build);
  static int32_t TotalDwellers(const Build& build);

  // How long the offered supplier needs to produce the building's first need: "1h 30m", "10m 10s", "59s".
  // Hours and minutes are of the whole minutes rounded up, minutes and seconds of the seconds rounded up.
  static std::string CreatingTimeText(const BuildController::Connection& connection, const Build& build);
  // Seconds as the text above.
  static std::string CreatingTimeText(double seconds);

  // Quality 0-3 of the current supplier of the building's first need; -1 when that need has no supplier.
  static int32_t ConnectionQualityInt(const std::string& buildInstanceId);
  // Quality 0-3 that the offered supplier would have for the building's first need.
  static int32_t ConnectionQualityInt(const BuildController::Connection& connection, const std::string& buildInstanceId);
  // Quality 0-3 of a supplier line for the building's first need; 0 when a building or the line is unknown.
  static int32_t ConnectionQualityInt(const std::string& oppnentBuildInstanceId, const std::string& oppnentPositivePerkId,
                                      const std::string& buildInstanceId);
  // The supplier can produce the need's count within the need-perk's duration times negativeOffset, and works.
  static bool ProductionQuality(const Negative& negativePerk, const Positive& opponentPositivePerk,
                                const Build& opponentBuild, float negativeOffset);
  // The supplier building is started and its line is not stopped.
  static bool DwellersQuality(const Positive& opponentPositivePerk, const Build& opponentBuild);
  static bool FiniteTime(const Positive& opponentPositivePerk, const Build& opponentBuild);
  // The supplier's output over the need's period, times k, exceeds the need's count.
  static bool ProductsAmountQuality(const Negative& negativePerk, const Positive& opponentPositivePerk, float k);
  // The same for the building's first need and its linked supplier line; false when it has none.
  static bool ProductsAmountQuality(const Build& build, float k);
  // Seconds since the building was created, at server time now (by default the estimated server time).
  static int64_t LifeTime(const Build& build, int64_t now);
  static int64_t LifeTime(const Build& build);
};
