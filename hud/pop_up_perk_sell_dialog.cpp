/*
 * Lets the player choose an amount of one stocked line and hands the order to BuildController.
 * Init stores the building and line ids and wires the four buttons, and Update then runs as the
 * window ticks. The slider holds the chosen amount: the plus and minus buttons write to it, and
 * Update reads it back into perkCount before refreshing texts, prices and buttons.
 */
#include "hud/pop_up_perk_sell_dialog.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/build_controller.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"

namespace {
void SetText(const eng::Handle<eng::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
// Old listeners go first, so a second Init on the same window does not make one tap act twice.
void Bind(const eng::Handle<eng::ui::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}
}  // namespace

int PopUpPerkSellDialog::PriceForOne(int cost) { return eng::Mathf::RoundToInt(static_cast<float>(cost) * 0.5f); }

// Rounds once, after multiplying, so the total can differ from the unit price times the count. For
// cost 5 and count 3, 7.5 gives 8, while one unit shows 2.
int PopUpPerkSellDialog::PriceForAll(int cost, int count) {
  return eng::Mathf::RoundToInt(static_cast<float>(cost) * 0.5f * static_cast<float>(count));
}

void PopUpPerkSellDialog::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
}

void PopUpPerkSellDialog::Hide(Callback onDone) {
  // Clears the shared handle only if it still points here, so a dialog shown later keeps its
  // registration.
  if (Instance.get() == this) Instance = {};
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpPerkSellDialog::Init(const std::string& build, const std::string& perk) {
  buildId = build;
  perkId = perk;
  Bind(_hideButton, [this] { Hide(); });
  Bind(_addButton, [this] { AddCount(); });
  Bind(_reduceButton, [this] { ReduceCount(); });
  Bind(_sellButton, [this] { Sell(); });
  Update();
}

void PopUpPerkSellDialog::AddCount() {
  ++perkCount;
  if (_slider) _slider->SetValue(static_cast<float>(perkCount));
}

void PopUpPerkSellDialog::ReduceCount() {
  --perkCount;
  if (_slider) _slider->SetValue(static_cast<float>(perkCount));
}

void PopUpPerkSellDialog::Update() {
  if (_reduceButton) _reduceButton->SetInteractable(perkCount > 0);
  // The record is looked up again on each call, so the limits follow stock that changes while the
  // dialog is open.
  const BuildsController::Positive* line = BuildsController::AllPositivePerks.Find(perkId);
  if (!line) return;
  PerksCatalogController::Perk perk;
  PerksCatalogController::GetPerkByPerkItemIdOut(line->perkId.Text(), perk);
  if (_slider) {
    _slider->SetWholeNumbers(true);
    _slider->SetInteractable(true);
    _slider->SetMinValue(0);
    _slider->SetMaxValue(static_cast<float>(line->producedCount));
    perkCount = eng::Mathf::RoundToInt(_slider->value());
  }
  SetText(_minText, "0");
  SetText(_maxText, std::to_string(line->producedCount));
  SetText(_currentText, std::to_string(perkCount));
  if (_addButton) _addButton->SetInteractable(perkCount < line->producedCount);
  SetText(_priceForOneText, std::to_string(PriceForOne(perk.cost)) + "<sprite=28>");
  SetText(_priceForAllText, std::to_string(PriceForAll(perk.cost, perkCount)) + "<sprite=7>");
  if (_sellButton) _sellButton->SetInteractable(perkCount > 0);
}

// The dialog closes without waiting for the result. Both callbacks only log and capture nothing of
// the dialog, so they may run after it is gone.
void PopUpPerkSellDialog::Sell() {
  if (perkCount <= 0) return;
  BuildController::PerkSell(
      buildId, perkId, perkCount, [] { eng::Log::Info("Perk sell done..."); },
      [] { eng::Log::Error("Perk sell failed..."); });
  Hide();
}
