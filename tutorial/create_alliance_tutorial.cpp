/*
 * Finds own buildings whose first need has no supplier yet but could get one from the offers.
 * Search gathers such buildings, asks for the offers of each in turn and lets Counts filter them
 * by owner and rating. The public flags set what Counts accepts; with _startByItself off, CanStart
 * starts no search either.
 */
#include "tutorial/create_alliance_tutorial.h"

#include <memory>

#include "engine/core/log.h"
#include "game/building_extentions.h"
#include "game/builds_controller.h"
#include "world/building_marker.h"

bool CreateAllianceTutorial::CanStart() {
  if (!_startByItself || !CalmHud() || BuildingMarker::AllMarkers.empty()) return false;
  return FoundOrSearch();
}

bool CreateAllianceTutorial::Counts(const BuildController::Connection& offer, const std::string& buildId) const {
  const bool own = BuildsController::OnlyMyBuilds.Find(std::string(offer.buildId.Text())) != nullptr;
  if (own ? !_containsPlayer : !_containsOtherPlayers) return false;
  if (!_onlyGoods) return true;
  // With _onlyGoods a rating of 1 is rejected and 2 is accepted; whose building makes the offer
  // was settled above.
  if (BuildingExtentions::ConnectionQualityInt(offer, buildId) <= 1) return false;
  eng::Log::Warning(std::string(offer._id.Text()));
  return true;
}

eng::Task CreateAllianceTutorial::Search(bool) {
  _noAllianceBuilds.clear();
  std::vector<std::string> candidates;
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds) {
    const auto& needs = record.perksProduce.negative;
    if (!needs.empty() && !needs.front().opponentBuildId.IsSet()) candidates.push_back(id);
  }
  for (const std::string& id : candidates) {
    const BuildsController::Build* record = BuildsController::AllBuilds.Find(id);
    if (!record || BuildingExtentions::IsInBuilding(*record) || BuildingExtentions::IsInDestroying(*record) ||
        record->perksProduce.negative.empty())
      continue;
    auto offers = std::make_shared<std::vector<BuildController::Connection>>();
    co_await QueryOffers(std::string(record->perksProduce.negative.front().perkId.Text()), id, offers);
    bool counted = false;
    // Counts stands first so that it runs, and can log, for each offer; with the operands swapped,
    // || would skip it after the first match.
    for (const BuildController::Connection& offer : *offers) counted = Counts(offer, id) || counted;
    if (counted) _noAllianceBuilds.push_back(id);
    co_await eng::WaitForSeconds(kQueryPause);
  }
}
