/*
 * Fills a supplier row from a connection by joining three records: the offered line, the
 * supplier's building and the player's selected building. From these it derives the production
 * time, quality mark, price and colours, and keeps cost, free and finite for its getters. Both
 * buttons hold only the line and supplier ids, and pass them on to the information panel or the
 * alliance dialog when clicked.
 */
#include "hud/perking_hud_source_unit.h"

#include "core/account/login_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "hud/perk_picture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/building_extentions.h"
#include "game/perks_catalog_controller.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "hud/second_perking_ui.h"
#include "world/build_point.h"

namespace {
void SetText(const eng::Handle<eng::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

void PerkingHUDSourceUnit::Init(const BuildController::Connection& o) {
  const std::string lineId = o._id.Text(), supplierId = o.buildId.Text();
  const BuildsController::Positive* s = BuildsController::AllPositivePerks.Find(lineId);
  const BuildsController::Build* sb = BuildsController::AllBuilds.Find(supplierId);
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  // With no building selected the id is empty, and the row takes the same path as for a building
  // that is not found.
  const std::string buildId = point ? point->GetBuildInstanceItemId(false) : "";
  const BuildsController::Build* b = BuildsController::AllBuilds.Find(buildId);
  PerksCatalogController::Perk kind;
  // Without the line's record, kind keeps its default values, and name, picture and cost are taken
  // from those.
  if (s) PerksCatalogController::GetPerkByPerkItemIdOut(s->perkId.Text(), kind);

  ConnectionQualityInt = BuildingExtentions::ConnectionQualityInt(o, buildId);
  if (InfoButton) {
    InfoButton->onClick.RemoveAllListeners();
    // The ids are copied into the listener, so a click depends neither on the connection passed in
    // nor on the records found here.
    InfoButton->onClick.AddListener([lineId, supplierId] {
      if (SecondPerkingUI::Instance) SecondPerkingUI::Instance->InitPerkInfo(lineId, supplierId);
    });
  }
  SetText(_nameTextArea, kind.name.Text());
  // Only the building's first need is compared with the offer.
  const BuildsController::Negative* need = b && !b->perksProduce.negative.empty() ? &b->perksProduce.negative.front() : nullptr;
  // A time can be given only when all three records exist and the supply is finite; otherwise the
  // row shows the infinity sign and counts as not finite.
  if (s && sb && b && BuildingExtentions::FiniteTime(*s, *sb)) {
    SetText(_perkCreatingTimeTextArea, BuildingExtentions::CreatingTimeText(o, *b));
    _isFinite = true;
    const bool m = need && BuildingExtentions::ProductionQuality(*need, *s, *sb, 1.0f);
    const bool u = need && BuildingExtentions::ProductionQuality(*need, *s, *sb, 1.3f);
    const bool a = need && BuildingExtentions::ProductsAmountQuality(*need, *s, 1.3f);
    // Amount and production at 1.0 both passing gives sprite 11. Amount passing while production
    // fails at both 1.0 and 1.3 gives 12. The rest gives 13, including a building without needs,
    // where all three checks are false.
    SetText(_perkQualityTextArea, a && m ? "<sprite=11>" : (a && !m && !u ? "<sprite=12>" : "<sprite=13>"));
  } else {
    SetText(_perkCreatingTimeTextArea, "∞");
    SetText(_perkQualityTextArea, "<sprite=12>");
    _isFinite = false;
  }
  // A supplier without a record or an owner counts as foreign, so the row shows a price instead of
  // "Free".
  ConnectWithSelf = sb && sb->owner.IsSet() && sb->owner.Text() == LoginController::GetUserId();
  if (_colorChangeButtonImage) _colorChangeButtonImage->SetColor(ConnectWithSelf ? _mineButtonColor : _regionButtonColor);
  if (_colorChangeBackImage) _colorChangeBackImage->SetColor(ConnectWithSelf ? _mineBackColor : _regionBackColor);
  // Text, _cost and _isFree are set together in both branches, so a row that is filled again keeps
  // nothing from its previous supplier.
  if (ConnectWithSelf) {
    SetText(_priceTextArea, "Free");
    _isFree = true;
    _cost = 0;
  } else {
    _cost = kind.cost;
    SetText(_priceTextArea, std::to_string(kind.cost) + " <sprite=4>");
    _isFree = false;
  }
  ShowPerkPicture(_perkImage, kind.name.Text(), true);
  if (_startBuingButton) {
    _startBuingButton->onClick.RemoveAllListeners();
    _startBuingButton->onClick.AddListener([lineId, supplierId] {
      // The dialog is filled in the callback of ShowWindow, through its Instance, which the dialog
      // sets in its own Show.
      PopUpLayerController::ShowWindow(PopUpCreateAllianceDialog::kWindowName, [lineId, supplierId] {
        if (PopUpCreateAllianceDialog::Instance) PopUpCreateAllianceDialog::Instance->Init(lineId, supplierId);
      });
    });
  }
}

eng::GameObject* PerkingHUDSourceUnit::GetPerkButton() const {
  // Null when the template has no such button, so callers have to check.
  return _startBuingButton ? _startBuingButton->gameObject() : nullptr;
}
