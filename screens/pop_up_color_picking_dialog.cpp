/*
 * Lets the player pick a team colour, previews it on a building and applies it on request. Show
 * rebuilds one button per palette colour, and the button's index in the list is its colour id. A
 * pick only moves the mark and the preview; ApplyPalyerTeamColor passes the colour to the city.
 * _colorId starts from the stored preference, and _picked tells whether the player has chosen
 * since the dialog was opened.
 */
#include "screens/pop_up_color_picking_dialog.h"

#include "core/ui/color_pick_button.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "hud/city_coloring.h"
#include "world/team_color_controller.h"

void PopUpColorPickingDialog::Show(Callback onDone) {
  Instance = this;
  CreateButtons();
  if (_applyButton) {
    _applyButton->onClick.RemoveAllListeners();
    _applyButton->onClick.AddListener([this] { ApplyPalyerTeamColor(); });
    _applyButton->onClick.AddListener([this] { Hide(); });
  }
  if (_hideBg) {
    _hideBg->onClick.RemoveAllListeners();
    _hideBg->onClick.AddListener([this] { Hide(); });
  }
  AbstractWindow::Show(std::move(onDone));
}

void PopUpColorPickingDialog::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpColorPickingDialog::CreateButtons() {
  // Buttons of an earlier Show are destroyed first, otherwise they would remain in the grid beside
  // the new ones.
  for (const auto& button : _colorPickButtonsObjects)
    if (button) eng::Destroy(button->gameObject());
  _colorPickButtonsObjects.clear();
  _picked = false;
  TeamColorController* controller = TeamColorController::Instance;
  if (!controller) {
    eng::Log::Error("There is no street colour controller: the colour dialog has no colours");
    return;
  }
  const TeamColorPalette& palette = controller->TeamColorPaletteObj;
  for (int id = 0; id < palette.ColorCount(); ++id) {
    ColorPickButton* button = nullptr;
    if (ColorPickButtonPrefab && GidLayoutGroupTransform)
      button = eng::Instantiate(*ColorPickButtonPrefab, GidLayoutGroupTransform.get())->GetComponent<ColorPickButton>();
    // An empty entry is stored even when no button could be made, so that later positions still
    // match their colour ids.
    _colorPickButtonsObjects.emplace_back(button);
    if (!button) continue;
    if (button->ButtonImage) button->ButtonImage->SetColor(palette.GetColorById(id));
    // Every mark starts off; the Mark call after the loop turns on the one for the stored colour.
    if (button->IsActiveImage) button->IsActiveImage->gameObject()->SetActive(false);
    if (button->button) button->button->onClick.AddListener([this, id] { ChangePalyerTeamColor(id); });
  }
  _colorId = eng::PlayerPrefs::GetInt(_playerPrefsColor, 0);
  ShowBuilding(_colorId);
  Mark(_colorId, true);
}

void PopUpColorPickingDialog::ChangePalyerTeamColor(int newColorId) {
  if (newColorId < 0 || newColorId >= static_cast<int>(_colorPickButtonsObjects.size())) return;
  // The old mark goes off before the new one comes on. Picking the current colour again, say 2
  // after 2, therefore leaves it marked; the other order would clear it.
  Mark(_colorId, false);
  Mark(newColorId, true);
  ShowBuilding(newColorId);
  _colorId = newColorId;
  _picked = true;
}

void PopUpColorPickingDialog::ApplyPalyerTeamColor() {
  // Without a pick _colorId is just the stored colour, so applying would recolour the city for no
  // change.
  if (!_picked) return;
  CityColoring& coloring = CityColoring::Current();
  coloring.ChangePlayerTeamColor(_colorId);
  coloring.UpdateOutlinesAndBuildingsColors();
  coloring.UpdateOwnerLabels();
}

void PopUpColorPickingDialog::Mark(int colorId, bool on) {
  // The stored preference arrives here unchecked, so an id outside the list marks nothing.
  if (colorId < 0 || colorId >= static_cast<int>(_colorPickButtonsObjects.size())) return;
  const auto& button = _colorPickButtonsObjects[static_cast<size_t>(colorId)];
  if (button && button->IsActiveImage) button->IsActiveImage->gameObject()->SetActive(on);
}

void PopUpColorPickingDialog::ShowBuilding(int colorId) {
  if (!_coloredBuildingImage) return;
  const TeamColorController* controller = TeamColorController::Instance;
  const auto& sprites = controller ? controller->TeamColorPaletteObj.BuildingSprites : std::vector<std::string>{};
  // The sprite list can be shorter than the palette. With three sprites, id 3 is unknown and the
  // image is disabled, so no building of another colour stays on view.
  const bool known = colorId >= 0 && colorId < static_cast<int>(sprites.size());
  _coloredBuildingImage->SetSprite(known ? sprites[static_cast<size_t>(colorId)] : "");
  _coloredBuildingImage->SetEnabled(known);
}
