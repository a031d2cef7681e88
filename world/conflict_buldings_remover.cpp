/*
 * Gives up at most one of the player's buildings when two house cells overlap. The cells are tried
 * in the order given; the first with a removable building gets the demolition request, and a
 * failed request leads to cancelling the construction. Ids in the static captured set are spared
 * while their build point is raidable.
 */
#include "world/conflict_buldings_remover.h"

#include <string>

#include "core/account/login_controller.h"
#include "engine/core/log.h"
#include "game/build_controller.h"
#include "world/build_point.h"
#include "world/house_cell.h"

namespace {
// The player's own building: his on his street or on a rent point. A building he captured on another
// player's street is his by owner too, but it is not his to pull down.
bool IsRemovableByPlayer(const HouseCell* cell, const std::string& player) {
  // An empty player id is refused before the comparison, since it would equal an empty owner id.
  const BuildPoint* point = cell ? cell->MyBuildPoint : nullptr;
  if (player.empty() || !point || point->GetBuildOwnerId() != player) return false;
  return point->GetOwnerId() == player || point->IsRent();
}
}  // namespace

void ConflictBuldingsRemover::OnEnable() {
  HouseCell::OnHouseConflict.Add(this, [this](std::array<HouseCell*, 2> conflict) { OnConflict(conflict); });
}

void ConflictBuldingsRemover::OnDisable() { HouseCell::OnHouseConflict.Remove(this); }

void ConflictBuldingsRemover::OnConflict(const std::array<HouseCell*, 2>& conflict) {
  eng::Log::Info("Catch conflict");
  const std::string player = LoginController::GetUserId();
  for (const HouseCell* cell : conflict) {
    if (!IsRemovableByPlayer(cell, player)) continue;
    const std::string id = cell->MyBuildPoint->GetBuildInstanceItemId(false);
    // Both conditions must hold: a captured building on a point that is not raidable is treated
    // like any other. After a skip the second cell still gets its turn.
    if (_captured.contains(id) && cell->MyBuildPoint->IsBuildPointRaidable()) {
      eng::Log::Info("The captured building " + id + " stays in its dispute cell");
      continue;
    }
    eng::Log::Info("Destroying conflict building " + id);
    BuildController::DestroyBuildMomentum(
        id, [id] { eng::Log::Info("Destroying " + id + " successful"); },
        [id] {
          eng::Log::Info("Destroying " + id + " Failed, try to CancelBuilding");
          BuildController::CancelBuildingMomentum(id, [id] { eng::Log::Info("CancelBuilding " + id + " successful"); }, {});
        });
    // Leaves without waiting for the server's answer, so one conflict never costs the player both
    // buildings.
    return;
  }
  eng::Log::Info("Conflict dont have client buildings...");
}
