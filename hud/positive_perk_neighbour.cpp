/*
 * Fills a row from the positive-perk records once in Init, then rewrites only the stock text in
 * Update. Both look the record up by the stored id instead of keeping a pointer, so a record that
 * disappears leaves the row as it was. The three marks are decided in Init alone and need another
 * Init to change.
 */
#include "hud/positive_perk_neighbour.h"

#include "core/util/sprites.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"

namespace {
void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void PositivePerkNeighbour::Init(const std::string& instancePerkId) {
  // Stored before the lookup, so Check and Update work with the new id even when no record is
  // found yet.
  _instancePerkId = instancePerkId;
  const BuildsController::Positive* p = BuildsController::AllPositivePerks.Find(instancePerkId);
  if (!p) return;  // a row whose record left the map keeps its last texts
  PerksCatalogController::Perk perk;
  if (p->perkId.IsSet() && PerksCatalogController::GetPerkByPerkItemId(p->perkId.Text(), perk)) {
    if (_iconImage) {
      // Without a picture the row shows none rather than a blank square.
      const auto sprite = Sprites::GetPerkSprite(perk.name.Text(), true);
      _iconImage->SetSprite(sprite.value_or(""));
      _iconImage->gameObject()->SetActive(sprite.has_value());
    }
    if (_perkNameTextArea) _perkNameTextArea->SetText(perk.name.Text());
  }
  if (_countTextArea) _countTextArea->SetText(std::to_string(p->producedCount));
  if (p->opponentPerkId.IsSet()) {
    const BuildsController::Negative* need = BuildsController::AllNegativePerks.Find(p->opponentPerkId.Text());
    // The need must stay strictly under half of count. With count 10, a need of 4 is good (8 < 10)
    // and 5 is bad (10 < 10 fails). A missing opponent record also counts as bad.
    const bool good = need && 2 * need->opponentPerkCount < p->count;
    SetActive(_allianceGO, good);
    SetActive(_badAllianceGO, !good);
    SetActive(_fullWarehouseGO, false);
  } else {
    SetActive(_allianceGO, false);
    SetActive(_badAllianceGO, false);
    SetActive(_fullWarehouseGO, p->producedCount >= p->count);
  }
}

void PositivePerkNeighbour::Update() {
  const BuildsController::Positive* p = BuildsController::AllPositivePerks.Find(_instancePerkId);
  // Replaces the bare number from Init with stock and count, such as "3/10".
  if (p && _countTextArea) _countTextArea->SetText(std::to_string(p->producedCount) + "/" + std::to_string(p->count));
}
