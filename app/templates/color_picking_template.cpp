// The street colour dialog "UI/ColorPickingDialog": the player's building in the picked colour, a grid of
// colour buttons (spawned by the dialog from its button template, the picked one ringed) and the apply
// button; the background closes it without applying.
#include "app/templates/card_builder.h"
#include "app/templates/grid_placer.h"
#include "app/templates/ui_templates.h"
#include "core/ui/color_pick_button.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "screens/pop_up_color_picking_dialog.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::UiNode;

void BuildColorPickButton(UiNode root) {
  auto* pick = root.Add<ColorPickButton>();
  pick->ButtonImage = root.Child("Swatch").Stretch().Size({-24, -24}).AddImage("UI/HUD/Disc");
  pick->button = UiNode(*pick->ButtonImage->gameObject()).AddButton();
  pick->IsActiveImage = root.Child("Active").Stretch().AddImage("UI/HUD/Ring", Color::white());
}

void BuildColorPicking(UiNode root) {
  static const eng::Template button = eng::ui::UiTemplate("ColorPickButton", BuildColorPickButton);
  auto* window = root.Add<PopUpColorPickingDialog>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {960, 1300}, Localization::Get("ColorPickingDialog_Title"),
                        Localization::Get("ColorPickingDialog_Apply"));
  window->_applyButton = card.button;
  window->_hideBg = UiNode(*card.background->gameObject()).AddButton();
  window->ColorPickButtonPrefab = &button;

  UiNode building = card.panel.Child("Building").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -150}).Size({440, 440});
  window->_coloredBuildingImage = building.AddImage();

  UiNode grid = card.panel.Child("Colors").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -620}).Size({880, 450});
  auto* placer = grid.Add<GridPlacer>();
  placer->columns = 5;
  placer->cell = {140, 140};
  placer->spacing = 22;
  window->GidLayoutGroupTransform = grid.object()->transform();
}
}  // namespace

eng::Template ColorPickingDialogTemplate() {
  return eng::ui::UiTemplate(PopUpColorPickingDialog::kWindowName, BuildColorPicking);
}
