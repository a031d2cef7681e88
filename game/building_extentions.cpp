/*
 * Derives supplier ratings, market sums, alliance yields and display times from building records.
 * Durations come from the perk catalogue, while linked lines and supplier buildings are looked up
 * in the live maps of BuildsController. Overloads that take ids or an offer resolve them to
 * records and pass these on to the checks that work on records; a failed lookup ends in a fallback
 * value such as 0 or false. The supplier ratings of a building look at its first need only.
 */
#include "game/building_extentions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/perks_catalog_controller.h"

namespace {

using Perk = PerksCatalogController::Perk;

// The catalogue perk, or one with every field empty when the catalogue has none.
Perk CataloguePerk(const eng::json::NullableString& perkId) {
  Perk perk;
  PerksCatalogController::GetPerkByPerkItemIdOut(perkId.Text(), perk);
  return perk;
}

// The pointer refers into the building's own list, so it is good only while that record lives and
// the list is unchanged.
const BuildsController::Negative* FirstNeed(const BuildsController::Build& build) {
  const auto& needs = build.perksProduce.negative;
  return needs.empty() ? nullptr : &needs.front();
}

// Shared by the supplier checks: a line with stop 0 in a started building works, while stop 1 or a
// building not started fails.
bool Working(const BuildsController::Positive& line, const BuildsController::Build& build) {
  return build.started && line.stop < 1;
}

}  // namespace

int32_t BuildingExtentions::GetAvgAlliancePrice(const Positive& positivePerk, const Negative& negativePerk, float time) {
  // Comparing the texts alone could match two empty ids, so the link must also be set.
  if (negativePerk.opponentPerkId.Text() != positivePerk._id.Text() || !negativePerk.opponentPerkId.IsSet()) {
    eng::Log::Error("No Alliance between perks");
    return -1;
  }
  if (positivePerk.stop > 0) return 0;
  constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  const int64_t duration = CataloguePerk(positivePerk.perkId).duration;
  const int64_t period = negativePerk.Duration();
  // A side without a positive length sets no limit; the slower side limits the flow.
  const float production = duration > 0 ? 1.0f / static_cast<float>(duration) : kUnlimited;
  const float consumption =
      period > 0 ? static_cast<float>(negativePerk.opponentPerkCount) / static_cast<float>(period) : kUnlimited;
  // With a duration of 60, a count of 10 and a period of 1200, production is 1/60 and consumption
  // 1/120 per second. Consumption is the slower, so 3600 seconds at price 5 yield 150.
  const float rate = std::min(production, consumption);
  // Neither side sets a limit here; without this exit the product would be infinite, or not a
  // number when time or price is 0.
  if (rate == kUnlimited) return 0;
  // Out-of-range yields are clamped to the int range.
  return eng::Mathf::RoundToInt(rate * time * static_cast<float>(positivePerk.price));
}

bool BuildingExtentions::Fulled(const Positive& positivePerk) { return positivePerk.producedCount >= positivePerk.count; }

bool BuildingExtentions::Demanded(const Positive&) { return false; }

BuildingExtentions::PositivePerkMetrics BuildingExtentions::GetMetrics(const Positive& positivePerk) {
  PositivePerkMetrics metrics;
  // Starting from the opposite ends of the range lets the first matching line set both prices.
  metrics.minPrice = std::numeric_limits<int64_t>::max();
  metrics.maxPrice = std::numeric_limits<int64_t>::min();
  const std::string& perkId = positivePerk.perkId.Text();
  // The sums are kept in 64 bits over all lines and narrowed only once, by the clamp at the end.
  int64_t lines = 0, priceSum = 0, produced = 0;
  for (const auto& [id, line] : BuildsController::AllPositivePerks) {
    if (line.perkId.Text() != perkId) continue;
    ++lines;
    priceSum += line.price;
    produced += line.producedCount;
    metrics.minPrice = std::min(metrics.minPrice, line.price);
    metrics.maxPrice = std::max(metrics.maxPrice, line.price);
    if (line.opponentPerkId.IsSet()) ++metrics.inAlliance;
  }
  int64_t needed = 0;
  // Needs carry the id of the paired perk, not of the produced one. Without a pair, both need
  // figures stay 0.
  const eng::json::NullableString paired = PerksCatalogController::GetAntipodFromPositive(perkId);
  if (paired.IsSet()) {
    for (const auto& [id, need] : BuildsController::AllNegativePerks) {
      if (need.perkId.Text() != paired.Text()) continue;
      needed += RequiredPerkCount(need);
      if (!need.opponentPerkId.IsSet()) ++metrics.needAlliance;
    }
  }
  auto clamp = [](int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  };
  // Whole-number division drops the remainder: prices 5 and 8 average 6. The check on lines keeps
  // an empty market from dividing by zero.
  metrics.avgPrice = lines == 0 ? 0 : priceSum / lines;
  metrics.totalProducedCount = clamp(produced);
  metrics.totalNeededCount = clamp(needed);
  return metrics;
}

BuildsController::RaidOrder BuildingExtentions::GetLastRaid(const Build& build) {
  BuildsController::RaidOrder latest;
  int64_t best = std::numeric_limits<int64_t>::min();
  for (const auto& order : build.raids.list) {
    if (order.activation > best) {
      best = order.activation;
      latest = order;
    }
  }
  return latest;
}

int32_t BuildingExtentions::TotalActiveDwellers(const Build& build) { return std::max(0, build.dwellers.totalActive); }

int32_t BuildingExtentions::TotalDwellers(const Build& build) { return build.dwellers.limit; }

std::string BuildingExtentions::CreatingTimeText(const BuildController::Connection& connection, const Build& build) {
  const Negative* need = FirstNeed(build);
  // A building without needs reads "0s".
  if (!need) return CreatingTimeText(0.0);
  // The offered line's perk kind; the need's supplier perk when the line is not known here.
  const Positive* line = BuildsController::AllPositivePerks.Find(connection._id.Text());
  eng::json::NullableString supplierPerk = line ? line->perkId : PerksCatalogController::GetAntipodFromNegative(need->perkId.Text());
  // Both factors become floats before the product, so a large count cannot overflow an integer.
  // Ten units of 61 seconds give 610, shown as "10m 10s".
  const float seconds = static_cast<float>(need->opponentPerkCount) * static_cast<float>(CataloguePerk(supplierPerk).duration);
  return CreatingTimeText(seconds);
}

std::string BuildingExtentions::CreatingTimeText(double seconds) {
  // A broken count (negative, or beyond any sensible time) reads as 0 or as the largest whole seconds.
  constexpr double kMax = static_cast<double>(std::numeric_limits<int64_t>::max() / 2);
  // Infinity and not-a-number become 0. The bound must come before the cast, which is undefined
  // for values outside the int64_t range.
  const double bounded = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kMax) : 0.0;
  const auto total = static_cast<int64_t>(std::ceil(bounded));
  // The unit is chosen on the seconds already rounded up, so 59.2 reads "1m 0s" and 3599.5 reads
  // "1h 0m". From an hour on, minutes are rounded up again: 3601 gives 61 minutes, "1h 1m".
  if (total >= 3600) {
    const auto minutes = static_cast<int64_t>(std::ceil(bounded / 60.0));
    return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
  }
  if (total >= 60) return std::to_string(total / 60) + "m " + std::to_string(total % 60) + "s";
  return std::to_string(total) + "s";
}

int32_t BuildingExtentions::ConnectionQualityInt(const std::string& buildInstanceId) {
  const Build* build = BuildsController::AllBuilds.Find(buildInstanceId);
  if (!build) return 0;
  const Negative* need = FirstNeed(*build);
  // A building with no need at all also gives -1, whereas an unknown building gives 0 above.
  if (!need || !need->opponentPerkId.IsSet()) return -1;
  return ConnectionQualityInt(need->opponentBuildId.Text(), need->opponentPerkId.Text(), buildInstanceId);
}

int32_t BuildingExtentions::ConnectionQualityInt(const BuildController::Connection& connection,
                                                 const std::string& buildInstanceId) {
  return ConnectionQualityInt(connection.buildId.Text(), connection._id.Text(), buildInstanceId);
}

int32_t BuildingExtentions::ConnectionQualityInt(const std::string& oppnentBuildInstanceId,
                                                 const std::string& oppnentPositivePerkId,
                                                 const std::string& buildInstanceId) {
  const Build* build = BuildsController::AllBuilds.Find(buildInstanceId);
  const Build* supplier = BuildsController::AllBuilds.Find(oppnentBuildInstanceId);
  const Positive* line = BuildsController::AllPositivePerks.Find(oppnentPositivePerkId);
  if (!build || !supplier || !line) return 0;
  const Negative* need = FirstNeed(*build);
  if (!need) return 0;
  // Each passed check adds one point. ProductionQuality also requires a working line, so a stopped
  // line or a building not started loses two points at once and can reach 1 at most.
  return static_cast<int32_t>(ProductionQuality(*need, *line, *supplier, 1.0f)) +
         static_cast<int32_t>(Working(*line, *supplier)) + static_cast<int32_t>(ProductsAmountQuality(*need, *line, 1.3f));
}

bool BuildingExtentions::ProductionQuality(const Negative& negativePerk, const Positive& opponentPositivePerk,
                                           const Build& opponentBuild, float negativeOffset) {
  const Perk needPerk = CataloguePerk(negativePerk.perkId);
  // This also covers a need perk missing from the catalogue, whose record is empty.
  if (needPerk.antipods.empty()) return false;
  // The supply time is taken from the first paired perk in the catalogue; the offered line itself
  // counts only through its working state.
  const Perk supplierPerk = CataloguePerk(needPerk.antipods.front());
  const int64_t supplyTime = static_cast<int64_t>(negativePerk.opponentPerkCount) * supplierPerk.duration;
  // With a need duration of 600, an offset of 1 and a supplier duration of 60, a count of 10 takes
  // 600 and passes, while 11 takes 660 and fails.
  return static_cast<float>(needPerk.duration) * negativeOffset >= static_cast<float>(supplyTime) &&
         Working(opponentPositivePerk, opponentBuild);
}

bool BuildingExtentions::DwellersQuality(const Positive& opponentPositivePerk, const Build& opponentBuild) {
  return Working(opponentPositivePerk, opponentBuild);
}

bool BuildingExtentions::FiniteTime(const Positive& opponentPositivePerk, const Build& opponentBuild) {
  return Working(opponentPositivePerk, opponentBuild);
}

bool BuildingExtentions::ProductsAmountQuality(const Negative& negativePerk, const Positive& opponentPositivePerk,
                                               float k) {
  const int64_t duration = CataloguePerk(opponentPositivePerk.perkId).duration;
  // Only whole production cycles count, and a duration of 0 counts as none. A period of 600 over a
  // duration of 70 gives 8 cycles; with k at 1.3 that is 10.4, enough for a count of 10 but not
  // 11.
  const int64_t cycles = duration == 0 ? 0 : negativePerk.Duration() / duration;
  return static_cast<float>(cycles) * k > static_cast<float>(negativePerk.opponentPerkCount);
}

bool BuildingExtentions::ProductsAmountQuality(const Build& build, float k) {
  const Negative* need = FirstNeed(build);
  if (!need || !need->opponentPerkId.IsSet()) return false;
  const Positive* line = BuildsController::AllPositivePerks.Find(need->opponentPerkId.Text());
  // A linked line that is not in the live map counts as insufficient.
  return line && ProductsAmountQuality(*need, *line, k);
}

int64_t BuildingExtentions::LifeTime(const Build& build, int64_t now) { return now - build.createdAt; }

int64_t BuildingExtentions::LifeTime(const Build& build) {
  return LifeTime(build, LoginController::GetServerEstimatedTime());
}

float BuildingExtentions::GetFullness(const Negative& negativePerk) {
  const int64_t length = negativePerk.Duration();
  if (length <= 0) return 0.0f;
  // Server time is the server stamp plus the whole seconds the client clock has run since its own
  // stamp. With stamps 1000 and 5 and a clock of 65.4, now is 1060; a period of 240 started at
  // 1000 then has 0.75 left. A start later than now gives more than 1.
  const int64_t sinceSignIn =
      static_cast<int64_t>(std::nearbyint(eng::Time::unscaledTimeAsDouble())) - NetworkController::StartTimeOnClient;
  const int64_t now = NetworkController::StartTimeOnServer + sinceSignIn;
  return 1.0f - static_cast<float>(now - negativePerk.start) / static_cast<float>(length);
}

bool BuildingExtentions::IsInBuilding(const Build& build) { return build.IsUnderConstruction(); }

bool BuildingExtentions::IsInDestroying(const Build& build) { return build.IsBeingDestroyed(); }

bool BuildingExtentions::IsFull(const Negative& negativePerk) { return negativePerk.progress == 100; }

int BuildingExtentions::RequiredPerkCount(const Negative& negativePerk) {
  // Widened before subtracting so the difference cannot overflow. A count of 10 with 4 bought
  // leaves 6; buying more than the count gives a negative result, which GetMetrics adds to its sum
  // as it is.
  const int64_t required = static_cast<int64_t>(negativePerk.opponentPerkCount) - negativePerk.opponentPerkCountBought;
  return static_cast<int>(std::clamp<int64_t>(required, INT_MIN, INT_MAX));
}
