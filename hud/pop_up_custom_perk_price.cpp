/*
 * Shows one produced line of the selected building, with its market figures and buyer, and lets
 * the player move its sale price within a band around the catalogue cost. Init stores the line id
 * and refills all fields from the current records; the same refill runs when a record of that
 * building changes. Update polls the slider every frame through ChangeCost in its display-only
 * mode, and Hide makes the call that sends a dragged price. A line with a partner first raises a
 * warning, and the _isShowed and _confirmChanging flags carry that question across frames. Once a
 * record is missing, _gone stops refills, polling and sending.
 */
#include "hud/pop_up_custom_perk_price.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "ambience/shared_sound_controller.h"
#include "core/account/login_controller.h"
#include "core/account/user_info_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "core/ui/yes_no_dialog.h"
#include "core/util/extentions.h"
#include "core/util/permissions.h"
#include "core/util/sprites.h"
#include "core/util/symbols.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/text/localization.h"
#include "engine/text/rich_text_escape.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/build_controller.h"
#include "game/builds_catalog_controller.h"
#include "game/building_extentions.h"
#include "game/custom_perk_controller.h"
#include "hud/pop_up_perk_sell_dialog.h"
#include "world/build_point.h"
#include "world/time_of_day.h"

namespace {
using eng::Localization;

void SetText(const eng::Handle<eng::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
const char* kPriceGlyph = " <sprite=7>";
}  // namespace

// The fifth is rounded down before it is subtracted: a cost of 12 gives 2.4, so 2 comes off and
// the lowest price is 10. A cost of 4 gives 0.8, which rounds to 0, so the price cannot go below
// the cost.
int PopUpCustomPerkPrice::MinPrice(const PerksCatalogController::Perk& perk) {
  return perk.cost - static_cast<int>(std::floor(static_cast<float>(perk.cost) * 0.2f));
}

// The fifth is rounded up here, so the band can be wider above the cost than below it: a cost of
// 12 gives 2.4, raised to 3, and a highest price of 15. A cost of 4 still leaves one step up, to
// 5.
int PopUpCustomPerkPrice::MaxPrice(const PerksCatalogController::Perk& perk) {
  return perk.cost + static_cast<int>(std::ceil(static_cast<float>(perk.cost) * 0.2f));
}

void PopUpCustomPerkPrice::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  for (const auto& button : _tooltipButtons)
    if (button)
      button->onClick.AddListener([this] {
        // Each object flips its own state, so objects that start out different stay different
        // after a press.
        for (const auto& tooltip : _tooltipObjects)
          if (tooltip) tooltip->SetActive(!tooltip->activeSelf());
      });
  // Pushed records of the selected building refill the dialog.
  BuildsController::OnBuildChanged.Add(this, [this](const std::string& buildId) {
    BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
    // After _gone is set, pushed records no longer refill the window. An empty line id means Init
    // has not yet been given a line, so there is nothing to refill.
    if (!_gone && !_perkPositiveId.empty() && point && point->GetBuildInstanceItemId(false) == buildId) Init();
  });
}

void PopUpCustomPerkPrice::Hide(Callback onDone) {
  // A dragged price is committed, unless its warning still waits for an answer.
  BuildsController::OnBuildChanged.Remove(this);
  // A delta of 0 takes the slider's own value, and ChangeCost sends nothing if that equals the
  // stored price. This must run while the line and the selected building can still be read. When
  // Init closes the window because a record is missing, _gone is already set and this step is
  // skipped.
  if (!_isShowed && !_gone) ChangeCost(0, false);
  if (Instance.get() == this) Instance = {};
  AbstractWindow::Hide(std::move(onDone));
}

// Finds all three parts afresh on each call, since the maps and the selection can change while the
// window is open. The line and building id are written only on success, so callers must not use
// the outputs after false.
bool PopUpCustomPerkPrice::Read(BuildsController::Positive& line, PerksCatalogController::Perk& perk,
                                std::string& buildId) const {
  const BuildsController::Positive* found = BuildsController::AllPositivePerks.Find(_perkPositiveId);
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  if (!found || !point || !found->perkId.IsSet() ||
      !PerksCatalogController::GetPerkByPerkItemId(found->perkId.Text(), perk))
    return false;
  // The line is copied out, so the caller does not hold a pointer into the map while it opens
  // dialogs or sends a price.
  line = *found;
  buildId = point->GetBuildInstanceItemId(false);
  return true;
}

void PopUpCustomPerkPrice::Init(const std::string& perkPositiveId) {
  _perkPositiveId = perkPositiveId;
  Init();
}

void PopUpCustomPerkPrice::Init() {
  if (_hider) {
    // Init runs again on every refill, so the earlier handler is removed first; otherwise one
    // press would call Hide several times.
    _hider->OnPressed.RemoveAll();
    _hider->OnPressed.Add([this] { Hide(); });
  }
  BuildsController::Positive line;
  PerksCatalogController::Perk perk;
  std::string buildId;
  if (!Read(line, perk, buildId)) {
    if (!_gone) eng::Log::Warning("CustomPerkPrice: the perk line or its building is gone: " + _perkPositiveId);
    // Must be set before Hide, which would otherwise try to commit the slider's price for a line
    // that can no longer be read. It also limits the warning above to one log entry.
    _gone = true;
    Hide();
    return;
  }
  const BuildsController::Build* build = BuildsController::AllBuilds.Find(buildId);
  // The building type is optional: without it the name stays empty and the rest of the window is
  // still filled.
  const BuildsCatalogController::BuildType* type =
      build && build->typeId.IsSet() ? BuildsCatalogController::AllBuilds.Find(build->typeId.Text()) : nullptr;
  SetText(_buildNameText, type ? type->name.Text() : "");
  SetText(_countText, std::to_string(line.producedCount));
  if (_exportImage) _exportImage->SetSprite(Sprites::GetPerkSprite(perk.name.Text(), true).value_or(""));

  const BuildingExtentions::PositivePerkMetrics metrics = BuildingExtentions::GetMetrics(line);
  SetText(_marketAvgText, std::to_string(metrics.avgPrice) + kPriceGlyph);
  SetText(_marketSuppliedText, std::to_string(metrics.totalProducedCount));
  SetText(_marketDemandedText, std::to_string(metrics.totalNeededCount));

  const int low = MinPrice(perk), high = MaxPrice(perk);
  if (_priceSlider) {
    _priceSlider->SetWholeNumbers(true);
    _priceSlider->SetInteractable(true);
    _priceSlider->SetMinValue(static_cast<float>(low));
    _priceSlider->SetMaxValue(static_cast<float>(high));
    // The range is set before the value, and the value is set without notifying slider listeners.
    // A refill puts the slider back on the stored price, so a drag that has not been sent is
    // replaced.
    _priceSlider->SetValueWithoutNotify(static_cast<float>(line.price));
  }
  SetText(_minPriceText, std::to_string(low) + kPriceGlyph);
  SetText(_maxPriceText, std::to_string(high) + kPriceGlyph);
  SetText(_minPriceSmallText, std::to_string(low));
  SetText(_maxPriceSmallText, std::to_string(high));
  SetText(_currentPriceText, std::to_string(line.price));

  // Listeners are cleared here for both branches below, so a refill neither stacks handlers nor
  // keeps those of the previous alliance state.
  for (auto* button : {_lessButton.get(), _moreButton.get(), _breakAllianceButton.get(), _sellButton.get(), _infoButton.get()})
    if (button) button->onClick.RemoveAllListeners();
  // The partner's building id decides the layout. The step buttons get their handlers only in the
  // branch without a partner.
  if (line.opponentBuildId.IsSet()) {
    FillAlliance(line, perk);
  } else {
    // The window may have been filled for an alliance before, which can leave the price changer
    // dimmed and not taking input, so both settings are restored here.
    if (_priceChangerGroup) {
      _priceChangerGroup->SetAlpha(1);
      _priceChangerGroup->SetBlocksRaycasts(true);
    }
    if (_importImage) _importImage->gameObject()->SetActive(false);
    SetActive(_allianceInfoGO, false);
    if (_breakAllianceButton) _breakAllianceButton->gameObject()->SetActive(false);
    SetActive(_noAllianceGO, true);
    SetActive(_goodAllianceGO, false);
    SetActive(_badAllianceGO, false);
    SetText(_buyerText, Localization::Get("CustomPerkPrice_PerkingDescriptionNone"));
    if (_moreButton) _moreButton->onClick.AddListener([this] { ChangeCost(true); });
    if (_lessButton) _lessButton->onClick.AddListener([this] { ChangeCost(false); });
  }

  // The price controls and their dimmers are opposites: exactly one of the two is switched on.
  const bool allowed = Permissions::HavePermission(PermissionType::CustomPerkPrice);
  SetActive(_priceChangerObjects, allowed);
  SetActive(_priceDimmers, !allowed);
  SetText(_unlockLevelText, std::to_string(Permissions::CustomPerkPriceLevel));

  if (_sellButton) {
    // The ids are copied into the handler rather than read from this window later, so the sell
    // dialog gets the line and building that were shown at the last fill.
    const std::string lineId = _perkPositiveId;
    _sellButton->onClick.AddListener([buildId, lineId] {
      PopUpLayerController::ShowWindow(PopUpPerkSellDialog::kWindowName, [buildId, lineId] {
        if (PopUpPerkSellDialog::Instance) PopUpPerkSellDialog::Instance->Init(buildId, lineId);
      });
    });
  }
}

// Fills the part that needs a partner. It expects Init to have cleared the button listeners
// already, and it returns early when the buyer belongs to the player.
void PopUpCustomPerkPrice::FillAlliance(const BuildsController::Positive& line, const PerksCatalogController::Perk& perk) {
  if (_infoButton)
    _infoButton->onClick.AddListener([this] {
      if (_infoGroupGO) _infoGroupGO->SetActive(!_infoGroupGO->activeSelf());
    });
  PerksCatalogController::Perk import;
  const std::optional<std::string> importSprite =
      line.perkId.IsSet() && PerksCatalogController::GetPositivePerkByNegativePerkId(line.perkId.Text(), import)
          ? Sprites::GetPerkSprite(import.name.Text(), false)
          : std::nullopt;
  if (_importImage) {
    _importImage->SetSprite(importSprite.value_or(""));
    // Without a matching perk or sprite the picture is hidden rather than shown blank.
    _importImage->gameObject()->SetActive(importSprite.has_value());
  }
  SetActive(_noAllianceGO, false);
  SetActive(_allianceInfoGO, true);
  FillUnsold(line, perk);

  if (_breakAllianceButton) {
    _breakAllianceButton->gameObject()->SetActive(true);
    _breakAllianceButton->onClick.AddListener([this] { AskBreakAlliance(); });
  }
  const BuildsController::Build* buyer = BuildsController::AllBuilds.Find(line.opponentBuildId.Text());
  const BuildsController::Negative* need = BuildsController::AllNegativePerks.Find(line.opponentPerkId.Text());
  // A buyer missing from the map, or one without an owner, counts as someone else's, so the
  // ordinary price display is used.
  const bool mine = buyer && buyer->owner.IsSet() && buyer->owner.Text() == LoginController::GetUserId();
  if (mine) {
    SetText(_buyerText, Localization::Get("CustomPerkPrice_PerkingDescriptionAnother"));
    SetText(_onePriceText, Localization::Get("CustomPerkPrice_FreeCase"));
    SetText(_perDayText, Localization::Get("CustomPerkPrice_FreeCase"));
    if (_perDayText) _perDayText->SetColor(_greenTextColor);
    if (_perDayLabel) _perDayLabel->SetColor(_greenTextColor);
    // Between the player's own buildings the goods are shown as free, so the price changer is
    // dimmed and lets input through instead of taking it.
    if (_priceChangerGroup) {
      _priceChangerGroup->SetAlpha(0.5f);
      _priceChangerGroup->SetBlocksRaycasts(false);
    }
    return;
  }
  // The name arrives later through a callback, so the text is emptied first and does not show the
  // previous buyer in the meantime.
  SetText(_buyerText, "");
  if (buyer && buyer->owner.IsSet()) {
    // The handle lets a late reply be dropped if the window no longer exists. The player's name is
    // escaped before it joins the rich text, so characters in it are not read as tags.
    eng::Handle<PopUpCustomPerkPrice> self(this);
    UserInfoController::GetUserInfo(
        buyer->owner.Text(),
        [self](const UserInfoController::Response& info) {
          if (self)
            SetText(self->_buyerText, eng::EscapeRichText(info.data.name) + " " +
                                          Localization::Get("CustomPerkPrice_PerkingDescription"));
        },
        {});
  }
  SetText(_onePriceText, std::to_string(line.price) + "<sprite=7>");
  const float day = TimeOfDay::Instance ? TimeOfDay::Instance->DayDuration() : 0.0f;
  // The daily sum needs both the buyer's need record and the day length. Without the need it is 0;
  // without the clock a day length of 0 is passed on.
  const int perDay = need ? BuildingExtentions::GetAvgAlliancePrice(line, *need, day) : 0;
  const eng::Color black = _blackTextColor;
  SetText(_perDayText, Extentions::Space(perDay, false) + Symbols::Get(Symbols::SymbolType::tarv, black));
  if (_perDayText) _perDayText->SetColor(black);
  if (_perDayLabel) _perDayLabel->SetColor(black);
  if (_priceChangerGroup) {
    _priceChangerGroup->SetAlpha(1);
    _priceChangerGroup->SetBlocksRaycasts(true);
  }
}

void PopUpCustomPerkPrice::FillUnsold(const BuildsController::Positive& line, const PerksCatalogController::Perk& perk) {
  // Compares the stock with a sales rate of 900 divided by the perk's duration. With a duration of
  // 60 the rate is 15: a stock of 3 gives 0.2 and is good, 6 gives 0.4 and is fair, 9 gives 0.6
  // and is bad. The check for a positive duration avoids dividing by zero.
  const float saleOfGoods = perk.duration > 0 ? 900.0f / static_cast<float>(perk.duration) : 0.0f;
  SetText(_saleOfGoodsText, Extentions::Space(eng::Mathf::RoundToInt(saleOfGoods), false));
  SetText(_unsoldText, Extentions::Space(line.producedCount, false));
  // No sale rate: any stock counts as unsold.
  const float ratio = saleOfGoods > 0 ? static_cast<float>(line.producedCount) / saleOfGoods
                                      : (line.producedCount > 0 ? 1.0f : 0.0f);
  // Both limits are inclusive. Without a sales rate the ratio is 1 for any stock, which is bad,
  // and 0 for an empty stock, which is good.
  const bool good = ratio <= 0.25f, fair = !good && ratio <= 0.5f;
  if (_unsoldImage) {
    _unsoldImage->SetSprite(good ? _goodSprite : fair ? _defaultSprite : _badSprite);
    _unsoldImage->SetColor(good ? _greenTextColor : fair ? _yellowTextColor : _redTextColor);
  }
  if (_unsoldLabel) _unsoldLabel->SetColor(good || fair ? _greyTextColor : _redTextColor);
  // Fair shares the good mark and the grey label; only its picture and tint differ from good.
  SetActive(_goodAllianceGO, good || fair);
  SetActive(_badAllianceGO, !good && !fair);
}

void PopUpCustomPerkPrice::AskBreakAlliance() {
  // Both ids are taken when the question is asked, so the answer applies to this line even if the
  // selection changes or the window closes meanwhile.
  const std::string lineId = _perkPositiveId;
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  const std::string buildId = point ? point->GetBuildInstanceItemId(false) : "";
  YesNoDialog::Show(
      YesNoDialog::DialogType::Warning, _warningMessageAfterBreakAlliance, {},
      YesNoDialog::ActionButtonParams("Break",
                                      [lineId, buildId] {
                                        BuildController::CancelPerking(
                                            lineId, buildId, [] { SharedSoundController::Play("AllianceBreak"); }, {});
                                      },
                                      true),
      YesNoDialog::ActionButtonParams("Cancel", {}, true), std::nullopt, "UI/YesNoDialog");
}

void PopUpCustomPerkPrice::ChangeCost(int delta, bool fake) {
  BuildsController::Positive line;
  PerksCatalogController::Perk perk;
  std::string buildId;
  if (!Read(line, perk, buildId) || !_priceSlider) return;
  // The delta is added to the slider's position, not to the stored price, so quick presses add up
  // before a new record arrives: from 12, two presses give 13 and then 14. In a band of 10 to 15 a
  // further step from 15 stays at 15.
  const int price = std::clamp(eng::Mathf::RoundToInt(_priceSlider->value()) + delta, MinPrice(perk), MaxPrice(perk));
  if (price == line.price) return;
  // Applies at once in three cases: the warning is already open, the player has already agreed, or
  // there is no partner to lose. The first case matters because Update calls this every frame and
  // would otherwise open a new warning each time.
  if (_isShowed || _confirmChanging || !line.opponentPerkId.IsSet()) {
    ApplyPrice(price, fake, buildId);
    return;
  }
  // Set before the dialog opens, so the next frame's call takes the direct path above. While it is
  // set, Hide does not commit the price.
  _isShowed = true;
  eng::Handle<PopUpCustomPerkPrice> self(this);
  const int current = line.price;
  YesNoDialog::Show(
      YesNoDialog::DialogType::Warning, _warningMessageAfterChangePrice, {},
      YesNoDialog::ActionButtonParams("Break",
                                      [self, price, fake, buildId] {
                                        if (!self) return;
                                        // Later price changes in this window then pass without a
                                        // second question. If the warning came from Update, fake
                                        // is true here, so agreeing only updates the display and
                                        // the price is sent when Hide runs.
                                        self->_confirmChanging = true;
                                        self->_isShowed = false;
                                        self->ApplyPrice(price, fake, buildId);
                                      },
                                      true),
      // The slider goes back to the price in force, so the warning does not return the next frame.
      YesNoDialog::ActionButtonParams("Cancel",
                                      [self, current] {
                                        if (!self) return;
                                        self->_isShowed = false;
                                        if (self->_priceSlider) self->_priceSlider->SetValueWithoutNotify(static_cast<float>(current));
                                        SetText(self->_currentPriceText, std::to_string(current));
                                      },
                                      true),
      std::nullopt, "UI/YesNoDialog");
}

// Shows the new price ahead of the stored record, and sends it only when fake is false. The slider
// is moved without notifying, which keeps it in step with the buttons without triggering its
// listeners.
void PopUpCustomPerkPrice::ApplyPrice(int price, bool fake, const std::string& buildId) {
  SetText(_currentPriceText, std::to_string(price));
  if (_priceSlider) _priceSlider->SetValueWithoutNotify(static_cast<float>(price));
  if (!fake) CustomPerkController::CustomPrice(buildId, _perkPositiveId, price, {}, {});
}

void PopUpCustomPerkPrice::Update() {
  if (_gone) return;
  const BuildsController::Positive* line = BuildsController::AllPositivePerks.Find(_perkPositiveId);
  if (!line) return;
  const float progress = line->GetProgress();
  // Only the fraction of the progress is used, and the fill runs down as it grows: a progress of
  // 2.25 leaves 0.75 of the picture filled.
  if (_exportFill) _exportFill->SetFillAmount(1.0f - (progress - std::floor(progress)));
  // Replaces the plain stock number set by Init with the predicted stock out of the line's count,
  // so it can move between records.
  SetText(_countText, std::to_string(line->GetProducedCountPredict()) + "/" + std::to_string(line->count));
  // This is how a drag is noticed: the code here attaches no listener to the slider. Nothing is
  // sent from this call, so dragging does not cause a request per frame.
  ChangeCost(0, true);
}

eng::ui::RectTransform* PopUpCustomPerkPrice::GetPriceGroup() const {
  return _priceChangerGroup ? _priceChangerGroup->gameObject()->GetComponent<eng::ui::RectTransform>() : nullptr;
}
