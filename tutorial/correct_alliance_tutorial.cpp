/*
 * Finds own buildings whose first need could be served better than it is now. Search clears its
 * list at the start and adds buildings as they are checked, so FoundBuilds can be partly filled
 * while a search runs.
 */
#include "tutorial/correct_alliance_tutorial.h"

#include <algorithm>
#include <memory>

#include "game/building_extentions.h"
#include "game/builds_controller.h"

bool CorrectAllianceTutorial::CanStart() { return CalmHud() && FoundOrSearch(); }

eng::Task CorrectAllianceTutorial::Search(bool stopAtFirstFind) {
  _badAllianceBuilds.clear();
  std::vector<std::string> candidates;
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds) candidates.push_back(id);
  for (const std::string& id : candidates) {
    const BuildsController::Build* record = BuildsController::AllBuilds.Find(id);
    if (!record || BuildingExtentions::IsInBuilding(*record) || BuildingExtentions::IsInDestroying(*record) ||
        record->perksProduce.negative.empty())
      continue;
    auto offers = std::make_shared<std::vector<BuildController::Connection>>();
    co_await QueryOffers(std::string(record->perksProduce.negative.front().perkId.Text()), id, offers);
    const int current = BuildingExtentions::ConnectionQualityInt(id);
    int best = -1;
    for (const BuildController::Connection& offer : *offers)
      best = std::max(best, BuildingExtentions::ConnectionQualityInt(offer, id));
    // Only a strictly better offer counts: with current 2, offers rated 1 and 3 give best 3 and a
    // find, while a best of 2 does not. Without offers best stays -1.
    if (current < best) _badAllianceBuilds.push_back(id);
    if (stopAtFirstFind && !_badAllianceBuilds.empty()) co_return;
    co_await eng::WaitForSeconds(kQueryPause);
  }
}
