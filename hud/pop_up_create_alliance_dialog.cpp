/*
 * Proposes an alliance between the first need of the selected building and an offered line. Show
 * registers the dialog as Instance, through which the opener calls Init with the line's and
 * supplier's ids. Init stores them, works out prices and whether the supplier keeps up, and binds
 * the buttons. Confirm looks all the records up again from the same ids, logs the choice, sends
 * the request and closes. If a record it needs is gone, either step logs a warning and hides the
 * dialog.
 */
#include "hud/pop_up_create_alliance_dialog.h"

#include <utility>

#include "ambience/shared_sound_controller.h"
#include "core/services/analytics_manager.h"
#include "core/util/extentions.h"
#include "hud/perk_picture.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/build_controller.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"
#include "world/build_point.h"
#include "world/time_of_day.h"

namespace {
using Perk = PerksCatalogController::Perk;

void SetText(const eng::Handle<eng::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
void SetColor(const eng::Handle<eng::ui::Text>& text, eng::Color color) {
  if (text) text->SetColor(color);
}
// Returns the entry by value; the lookup's result is not reported, so callers cannot tell a
// missing kind from its fields being empty.
Perk CataloguePerk(const std::string& perkId) {
  Perk perk;
  PerksCatalogController::GetPerkByPerkItemIdOut(perkId, perk);
  return perk;
}
// Null both when nothing is selected and when the selected building has no record, so callers need
// a single check.
const BuildsController::Build* SelectedBuild() {
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  return point ? BuildsController::AllBuilds.Find(point->GetBuildInstanceItemId(false)) : nullptr;
}
}  // namespace

// Units made in one day times the price of one: a day of 600 with a unit every 40 at price 12
// gives 15 * 12 = 180. The division is done in float, so part units count until the final
// rounding. A supplier duration of 0 or less gives 0 instead of a division by zero.
int PopUpCreateAllianceDialog::TotalPerDay(float dayDuration, int64_t supplierDuration, int64_t price) {
  if (supplierDuration <= 0) return 0;
  return eng::Mathf::RoundToInt(dayDuration / static_cast<float>(supplierDuration) * static_cast<float>(price));
}

void PopUpCreateAllianceDialog::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
}

void PopUpCreateAllianceDialog::Hide(Callback onDone) {
  // Cleared only if it still points here, so hiding an older dialog does not unregister a newer
  // one.
  if (Instance.get() == this) Instance = {};
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpCreateAllianceDialog::Init(const std::string& positivePerkId, const std::string& positivePerkBuildId) {
  // Ids are kept rather than record pointers, since Confirm runs later and has to find the records
  // as they are then.
  _positivePerkId = positivePerkId;
  _positivePerkBuildId = positivePerkBuildId;
  Init();
}

void PopUpCreateAllianceDialog::Init() {
  // Bound before the records are checked, and old listeners are dropped because Init can run more
  // than once.
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
  const BuildsController::Build* build = SelectedBuild();
  const BuildsController::Positive* line = BuildsController::AllPositivePerks.Find(_positivePerkId);
  // The need is read with front(), so an empty list has to be ruled out here. The supplier's
  // building is not needed for display and is checked only in Confirm.
  if (!build || build->perksProduce.negative.empty() || !line) {
    eng::Log::Warning("CreateAllianceDialog: the need or the offered line is gone, closing");
    Hide();
    return;
  }
  const BuildsController::Negative& need = build->perksProduce.negative.front();
  const Perk needPerk = CataloguePerk(need.perkId.Text());
  // The first antipod of the need's kind is taken as the supplying kind. A kind without antipods
  // gives a default Perk, so the figures below come from default values.
  const Perk supplierPerk = needPerk.antipods.empty() ? Perk{} : CataloguePerk(needPerk.antipods.front().Text());
  ShowPerkPicture(_needImage, needPerk.name.Text(), false);
  ShowPerkPicture(_supplierImage, supplierPerk.name.Text(), true);
  SetText(_requiredQuantityText, std::to_string(need.opponentPerkCount));
  SetText(_amountText, std::to_string(need.opponentPerkCount));
  SetText(_onePriceText, std::to_string(line->price) + "<sprite=28>");
  // Without a TimeOfDay the day counts as 0, and so does the daily total.
  const float day = TimeOfDay::Instance ? TimeOfDay::Instance->DayDuration() : 0.0f;
  SetText(_totalPerDayText, Extentions::Space(TotalPerDay(day, supplierPerk.duration, line->price), false) + " <sprite=7>");

  const int64_t period = needPerk.duration;
  // Time the supplier takes to make the whole required amount: 25 per unit and 3 units give 75.
  // Against a need period of 60 that is too slow.
  const int64_t purchase = supplierPerk.duration * need.opponentPerkCount;
  SetText(_needPeriodText, std::to_string(period) + "s");
  SetText(_purchaseValue, std::to_string(purchase) + "s");
  // An equal period and purchase time is still fast enough. The flag picks both the message and
  // the colour, so the two agree.
  const bool slow = period < purchase;
  SetText(_problemText, eng::Localization::Get(slow ? "CreateAllianceDialog_SpeedProblem" : "CreateAllianceDialog_NoSpeedProblem"));
  for (const auto* text : {&_purchaseLabel, &_purchaseValue, &_problemText}) SetColor(*text, slow ? _problemColor : _noProblemColor);
  SetText(_costText, eng::Localization::Get("CreateAllianceDialog_CreateAllianceButton"));
  if (_allianceButton) {
    _allianceButton->onClick.RemoveAllListeners();
    _allianceButton->onClick.AddListener([this] { Confirm(); });
  }
}

// Records may have changed while the dialog was open, so everything Init checked is checked again,
// along with the supplier's building, whose id and owner are read below.
void PopUpCreateAllianceDialog::Confirm() {
  const BuildsController::Build* build = SelectedBuild();
  const BuildsController::Positive* line = BuildsController::AllPositivePerks.Find(_positivePerkId);
  const BuildsController::Build* supplier = BuildsController::AllBuilds.Find(_positivePerkBuildId);
  if (!build || build->perksProduce.negative.empty() || !line || !supplier) {
    eng::Log::Warning("CreateAllianceDialog: the need or the offered line is gone");
    Hide();
    return;
  }
  const BuildsController::Negative& need = build->perksProduce.negative.front();
  const Perk needPerk = CataloguePerk(need.perkId.Text());
  const Perk supplierPerk = needPerk.antipods.empty() ? Perk{} : CataloguePerk(needPerk.antipods.front().Text());
  // The label is chosen before the request goes out, so it reflects the need's earlier link: one
  // that already had a supplier is logged as an edit, otherwise as a creation.
  AnalyticsManager::NewPerking(need._id.Text(), line->_id.Text(), supplierPerk.cost, supplier->owner.Text(),
                               need.opponentPerkId.IsSet() ? "manual edit perking" : "manual create perking");
  // The callbacks capture nothing from the dialog, so the reply may arrive after it has closed.
  BuildController::PerkConnection(
      build->_id.Text(), need._id.Text(), line->_id.Text(), supplier->_id.Text(), false,
      [] {
        if (SharedSoundController::Instance) SharedSoundController::Instance->PlayCreateAlliance();
        eng::Log::Info("Perking done...");
      },
      [] { eng::Log::Error("Perking failed..."); });
  // Closes without waiting for the reply; success is signalled only by the sound and the log,
  // failure only by the log.
  Hide();
}
