/*
 * Fills one row from a building's connection and keeps the static SelectedUnit in step with the
 * selection frames. Init copies the ids and wires the button; a click runs Select, which makes the
 * previous row drop its frame, and then the caller's callback.
 */
#include "hud/buy_products_unit.h"

#include "hud/perk_picture.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"

void BuyProductsUnit::Init(const BuildController::Connection& o, std::function<void()> onSelected) {
  _perkId = o._id.Text();
  _buildId = o.buildId.Text();
  // When the id is not found, picture, stock and price stay as they were, but the button is still
  // wired.
  if (const BuildsController::Positive* s = BuildsController::AllPositivePerks.Find(_perkId)) {
    PerksCatalogController::Perk kind;
    PerksCatalogController::GetPerkByPerkItemIdOut(s->perkId.Text(), kind);
    ShowPerkPicture(_mainImage, kind.name.Text(), true);
    if (_countTextArea) _countTextArea->SetText(std::to_string(s->producedCount));
    if (_costTextArea) _costTextArea->SetText(std::to_string(s->price) + "<sprite=7>");
  }
  if (_selectButton) {
    _selectButton->onClick.RemoveAllListeners();
    _selectButton->onClick.AddListener([this, onSelected = std::move(onSelected)] {
      Select();
      if (onSelected) onSelected();
    });
  }
}

void BuyProductsUnit::Select() {
  // The old row goes first: reselecting the same row hides its frame and clears SelectedUnit, and
  // the lines below set both again.
  if (SelectedUnit) SelectedUnit->Unselect();
  if (_selectorGO) _selectorGO->SetActive(true);
  SelectedUnit = this;
}

void BuyProductsUnit::Unselect() {
  if (_selectorGO) _selectorGO->SetActive(false);
  if (SelectedUnit.get() == this) SelectedUnit = {};
}
