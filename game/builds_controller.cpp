#include "game/builds_controller.h"

#include <cmath>
#include <limits>

#include "core/account/login_controller.h"
#include "engine/core/log.h"
#include "game/perks_catalog_controller.h"

LiveMap<BuildsController::Build> BuildsController::AllBuilds;
LiveMap<BuildsController::Build> BuildsController::OnlyMyBuilds;
LiveMap<BuildsController::Positive> BuildsController::AllPositivePerks;
LiveMap<BuildsController::Negative> BuildsController::AllNegativePerks;
BuildsController::Response BuildsController::BuildsResponse;
BuildsController::Response BuildsController::OnlyMyBuildsResponse;

float BuildsController::Positive::GetProgress(double now) const {
  if (stop != 0) return static_cast<float>(progress) * 0.01f;
  const double length = static_cast<double>(finish - start);
  const double sinceFinish = now - static_cast<double>(finish);
  // A cycle without length has completed once its finish is reached.
  if (length <= 0) return sinceFinish < 0 ? 0.0f : 1.0f;
  if (sinceFinish < 0) return static_cast<float>((sinceFinish + length) / length);
  return 1.0f + static_cast<float>(sinceFinish / length);
}

float BuildsController::Positive::GetProgress() const {
  return GetProgress(LoginController::GetServerEstimatedTimeDouble());
}

int32_t BuildsController::Positive::GetProducedCountPredict() const {
  return GetProducedCountPredict(LoginController::GetServerEstimatedTimeDouble());
}

int32_t BuildsController::Positive::GetProducedCountPredict(double now) const {
  if (producedCount >= count) return producedCount;
  const double whole = std::floor(static_cast<double>(GetProgress(now)));
  // Far-off or broken times must not overflow the count.
  const double predicted = static_cast<double>(producedCount) + (std::isnan(whole) ? 0.0 : whole);
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(predicted > kMax ? kMax : predicted < kMin ? kMin : predicted);
}

float BuildsController::Negative::GetPower() const {
  const int64_t length = Duration();
  if (length <= 0) return 0.0f;
  return static_cast<float>(opponentPerkCount) / static_cast<float>(length);
}

bool BuildsController::IsPerkLinked(const std::string& perkInstanceId) {
  const Positive* line = AllPositivePerks.Find(perkInstanceId);
  if (!line) {
    eng::Log::Error("Try to get non exist perk by id " + perkInstanceId);
    return false;
  }
  return line->opponentPerkId.IsSet();
}

bool BuildsController::IsPerkLinked(const std::string& perkInstanceId, bool& badLink) {
  if (!IsPerkLinked(perkInstanceId)) return false;
  const Positive* line = AllPositivePerks.Find(perkInstanceId);
  PerksCatalogController::Perk perk;
  PerksCatalogController::GetPerkByPerkItemIdOut(line->perkId.Text(), perk);
  // producedCount / (900 / duration) > 0.5; a perk without a duration never outgrows its link.
  badLink = perk.duration > 0 && static_cast<float>(line->producedCount) / (900.0f / static_cast<float>(perk.duration)) > 0.5f;
  return true;
}
