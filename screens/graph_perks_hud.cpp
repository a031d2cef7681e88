/*
 * Builds the perk graph from a list that may name the same perk more than once. Init merges the
 * entries by PerkId, finds the income and expense ranges over the merged list, then looks up each
 * perk and spawns a text row and a bar pair for it. The ranges must be taken after merging,
 * because the bars compare summed amounts.
 */
#include "screens/graph_perks_hud.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"
#include "screens/graph_perk_draw_unit_hud.h"
#include "screens/graph_perk_unit_hud.h"
#include "screens/spawned_rows.h"

using spawned_rows::Spawn;

namespace {
// value scaled into [min, max]; a span without width fills whole.
float Scaled(float value, float min, float max) { return max > min ? (value - min) / (max - min) : 1.0f; }
}  // namespace

// Builds the sprite path from the perk's name: "Night Shift" as a positive perk gives
// PerkSprites/Night_Shift_P, as a negative one PerkSprites/Night_Shift_N.
std::string GraphPerksHUD::IconOf(const std::string& perkName, bool isPositive) {
  std::string name = perkName;
  std::replace(name.begin(), name.end(), ' ', '_');
  return "PerkSprites/" + name + (isPositive ? "_P" : "_N");
}

void GraphPerksHUD::Init(const std::vector<PerkInfo>& perksInfo) {
  spawned_rows::DestroyAll(_perkUnits);
  spawned_rows::DestroyAll(_perkDrawUnits);
  std::vector<PerkInfo> merged;
  for (const PerkInfo& info : perksInfo) {
    // A linear search keeps the perks in the order of their first appearance. Incomes of 10 and 15
    // under one id become a single entry of 25.
    auto same = std::find_if(merged.begin(), merged.end(), [&info](const PerkInfo& m) { return m.PerkId == info.PerkId; });
    if (same == merged.end()) {
      merged.push_back(info);
    } else {
      same->Income += info.Income;
      same->Outcome += info.Outcome;
    }
  }
  // The marker is set on both outcomes, so it also disappears when a later call brings perks. The
  // return below is needed too, since the minimum and maximum of an empty list cannot be read.
  if (_noPerksMarker) _noPerksMarker->SetActive(merged.empty());
  if (merged.empty()) return;
  auto [minIn, maxIn] = std::minmax_element(merged.begin(), merged.end(), [](auto& a, auto& b) { return a.Income < b.Income; });
  auto [minOut, maxOut] = std::minmax_element(merged.begin(), merged.end(), [](auto& a, auto& b) { return a.Outcome < b.Outcome; });
  const float lowIn = minIn->Income, highIn = maxIn->Income, lowOut = minOut->Outcome, highOut = maxOut->Outcome;
  for (const PerkInfo& info : merged) {
    // The positive perks are searched first, and the table that holds the id decides the sign used
    // for the row and the icon.
    const BuildsController::Positive* positive = BuildsController::AllPositivePerks.Find(info.PerkId);
    const BuildsController::Negative* negative = positive ? nullptr : BuildsController::AllNegativePerks.Find(info.PerkId);
    if (!positive && !negative) {
      eng::Log::Warning("Perk graph: no perk " + info.PerkId + " on the map");
      return;
    }
    PerksCatalogController::Perk perk;
    PerksCatalogController::GetPerkByPerkItemId((positive ? positive->perkId : negative->perkId).Text(), perk);
    eng::Log::Debug("Perk graph: " + info.PerkId);
    const std::string icon = IconOf(perk.name.Text(), positive != nullptr);
    if (auto* row = Spawn<GraphPerkUnitHUD>(_defaultPerkUnit, _perkUnitsParent)) {
      row->Init(positive != nullptr, perk.name.Text(), info.Income, info.Outcome, icon);
      _perkUnits.emplace_back(row);
    }
    if (auto* bars = Spawn<GraphPerkDrawUnitHUD>(_defaultPerkDrawUnit, _perkDrawUnitsParent)) {
      // Each new bar pair goes in front of its siblings, so the pairs end up in reverse order to
      // the text rows.
      bars->gameObject()->transform()->SetAsFirstSibling();
      // Incomes of 10, 30 and 50 give fills of 0, 0.5 and 1: the lowest is empty, and a lone perk
      // fills whole.
      bars->Init(Scaled(info.Income, lowIn, highIn), Scaled(info.Outcome, lowOut, highOut), icon);
      _perkDrawUnits.emplace_back(bars);
    }
  }
}
