/*
 * Fills one row from a need's record and the catalogue entry of its kind. The id is kept even when
 * no record is found, so Check still recognises the row.
 */
#include "hud/negative_perk_neighbour.h"

#include "core/util/sprites.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"

void NegativePerkNeighbour::Init(const std::string& instancePerkId) {
  _instancePerkId = instancePerkId;
  const BuildsController::Negative* n = BuildsController::AllNegativePerks.Find(instancePerkId);
  if (!n) return;
  PerksCatalogController::Perk perk;
  if (n->perkId.IsSet() && PerksCatalogController::GetPerkByPerkItemId(n->perkId.Text(), perk)) {
    if (_iconImage) {
      // Without a picture the row shows none rather than a blank square.
      const auto sprite = Sprites::GetPerkSprite(perk.name.Text(), false);
      _iconImage->SetSprite(sprite.value_or(""));
      _iconImage->gameObject()->SetActive(sprite.has_value());
    }
    if (_perkNameTextArea) _perkNameTextArea->SetText(perk.name.Text());
  }
  // The mark depends only on the need's link, so it is set even when the catalogue lookup fails.
  if (_noAllianceGO) _noAllianceGO->SetActive(!n->opponentPerkId.IsSet());
}
