/*
 * Lets the player buy part of what a building still needs from one supplier offer. Init looks up
 * the need and requests offers, Fill turns the reply into rows and picks one, and
 * CheckSliderAndButtons derives the quantity limits and cost from that row. Buy sends the order,
 * then runs Init again and decides from the new count whether to stay open. The chosen row lives
 * in the static BuyProductsUnit::SelectedUnit, which the steps share and Hide clears. A completion
 * passed to Init waits in _pendingDone until a reply has been filled in.
 */
#include "hud/pop_up_perk_purchase_dialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/account/login_controller.h"
#include "core/ui/abstract_window.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/building_extentions.h"
#include "game/builds_controller.h"
#include "hud/buy_products_unit.h"
#include "hud/main_perking_hud.h"
#include "hud/pop_up_purchase_success.h"
#include "hud/second_perking_ui.h"
#include "world/build_point.h"

namespace {
using Negative = BuildsController::Negative;

void SetText(const eng::Handle<eng::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
// Replaces the button's handlers instead of adding to them, so repeated fills leave one action per
// button.
void Bind(const eng::Handle<eng::ui::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}
// The result points into the map of buildings and is null when nothing is selected or the record
// is missing. Callers look it up again each time rather than keep it.
const BuildsController::Build* SelectedBuild() {
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  return point ? BuildsController::AllBuilds.Find(point->GetBuildInstanceItemId(false)) : nullptr;
}
const Negative* FirstNeed() {
  const BuildsController::Build* build = SelectedBuild();
  return build && !build->perksProduce.negative.empty() ? &build->perksProduce.negative.front() : nullptr;
}
// Units still to buy of the selected building's first need; 0 without one.
int Required() {
  const Negative* need = FirstNeed();
  return need ? BuildingExtentions::RequiredPerkCount(*need) : 0;
}
}  // namespace

void PopUpPerkPurchaseDialog::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  // Pushed records of the selected building refill the dialog.
  BuildsController::OnBuildChanged.Add(this, [this](const std::string& buildId) {
    BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
    // The empty callback leaves a waiting completion in place, and this form of Init does not push
    // the quantity to its maximum, so a pushed record does not undo the player's choice.
    if (Instance.get() == this && point && point->GetBuildInstanceItemId(false) == buildId) Init(Callback{});
  });
}

void PopUpPerkPurchaseDialog::Hide(Callback onDone) {
  BuildsController::OnBuildChanged.Remove(this);
  if (Instance.get() == this) Instance = {};
  // The selection is static and would outlive this window, so it is dropped here.
  BuyProductsUnit::SelectedUnit = {};
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpPerkPurchaseDialog::Init(const std::string& perkImportInstanceId, bool maxPriceChange, Callback onDone) {
  _perkImportInstanceId = perkImportInstanceId;
  Bind(_hideButton, [this] { Hide(); });
  const Negative* need = BuildsController::AllNegativePerks.Find(perkImportInstanceId);
  if (!need) {
    eng::Log::Warning("PurchaseDialog: the need is gone, closing: " + perkImportInstanceId);
    Hide();
    return;
  }
  // Offers run latest-wins, so a refill by a pushed record must not lose a waiting completion.
  if (onDone) _pendingDone = std::move(onDone);
  // The reply can come after the window is gone; the handle lets it be ignored then.
  eng::Handle<PopUpPerkPurchaseDialog> self(this);
  auto reply = [self, maxPriceChange](const BuildController::PerkConnectionsResponse& offers) {
    if (self) self->Fill(offers, maxPriceChange);
  };
  BuildController::PerkConnectios(need->perkId.Text(), LoginController::LoginResponse.data.regionId, std::move(reply),
                                  {}, false);
}

void PopUpPerkPurchaseDialog::Fill(const BuildController::PerkConnectionsResponse& reply, bool maxPriceChange) {
  // Read before the rows are rebuilt, so the same offer can be chosen again after a refill.
  const std::string selectedLine = BuyProductsUnit::SelectedUnit ? BuyProductsUnit::SelectedUnit->GetPerkId() : "";
  // All rows move to the spare list, and offers then take back the row with their id. With rows A
  // and B and a reply of A and C, A is reused, C is created, and B stays hidden in the spare list
  // for a later reply.
  for (auto& row : _productsList) _productsListDisabled.push_back(row);
  _productsList.clear();
  for (const BuildController::Connection& offer : reply.data.connections) {
    const BuildsController::Positive* line = BuildsController::AllPositivePerks.Find(offer._id.Text());
    // Offers whose line is unknown or has no stock get no row, so the list can end up empty even
    // if the reply was not.
    if (!line || line->producedCount == 0) continue;
    BuyProductsUnit* row = nullptr;
    for (auto it = _productsListDisabled.begin(); it != _productsListDisabled.end(); ++it) {
      if (*it && (*it)->CheckById(offer._id.Text())) {
        row = it->get();
        // Erasing invalidates the iterator, so the row is taken out first and the loop ends right
        // after.
        _productsListDisabled.erase(it);
        break;
      }
    }
    if (!row && _defaultProductUnitGO)
      row = eng::Instantiate(_defaultProductUnitGO, _productsParent.get())->GetComponent<BuyProductsUnit>();
    if (!row) continue;
    row->gameObject()->SetActive(true);
    row->Init(offer, [this] { CheckSliderAndButtons(true); });
    _productsList.emplace_back(row);
  }
  for (auto& row : _productsListDisabled) {
    if (!row) continue;
    // A row about to be hidden must give up the selection, or the limits and Buy would still work
    // from it.
    if (BuyProductsUnit::SelectedUnit.get() == row.get()) row->Unselect();
    row->gameObject()->SetActive(false);
  }

  // The need is looked up again because its record may have changed or vanished while the request
  // was under way; a missing one counts as 0 required.
  const Negative* need = BuildsController::AllNegativePerks.Find(_perkImportInstanceId);
  const int required = need ? BuildingExtentions::RequiredPerkCount(*need) : 0;
  SetText(_requiredText, std::to_string(required));
  // Gives three exclusive states, with "nothing" first: 0 required hides the offers even if some
  // exist, while 5 required with no rows shows the group for no products.
  const bool nothing = required <= 0, empty = !nothing && _productsList.empty();
  for (const auto* group : {&_productsGroup, &_descriptionGroup, &_sliderGroup, &_buyButtonGroup})
    SetActive(*group, !nothing && !empty);
  SetActive(_noProductsGroup, empty);
  SetActive(_nothingRequiredGroup, nothing);
  // CheckSliderAndButtons normally sets this group but does not run without an offer.
  if (empty) SetActive(_notEnoughMoneyGroup, false);
  if (!nothing && !empty) {
    BuyProductsUnit* keep = nullptr;
    for (auto& row : _productsList)
      if (row && row->CheckById(selectedLine)) keep = row.get();
    if (!keep) {
      eng::Log::Info("Select zero");
      keep = _productsList.front().get();
    }
    keep->Select();
    CheckSliderAndButtons(maxPriceChange);
    if (_slider) {
      _slider->onValueChanged.RemoveAllListeners();
      // Passing false keeps the value the player has just set; true would move it back to the
      // maximum.
      _slider->onValueChanged.AddListener([this](float) { CheckSliderAndButtons(false); });
    }
    // Changes the quantity by one and refreshes the cost. The limits hold because
    // CheckSliderAndButtons disables the button at each end.
    auto step = [this](float delta) {
      if (!_slider) return;
      _slider->SetValue(_slider->value() + delta);
      CheckSliderAndButtons(false);
    };
    Bind(_moreButton, [step] { step(1); });
    Bind(_lessButton, [step] { step(-1); });
    Bind(_buyButton, [this] { Buy(); });
  } else {
    // With no selection, Buy returns without sending anything.
    BuyProductsUnit::SelectedUnit = {};
  }
  // The completion is taken out and the field cleared before the call, because it may start
  // another Init or close the window. It runs last, so Fill touches no members afterwards.
  Callback done = std::move(_pendingDone);
  _pendingDone = {};
  if (done) done();
}

void PopUpPerkPurchaseDialog::CheckSliderAndButtons(bool setMaxValue) {
  const Negative* need = FirstNeed();
  const int required = need ? need->opponentPerkCount - need->opponentPerkCountBought : 0;
  SetText(_requiredText, std::to_string(required));
  BuyProductsUnit* selected = BuyProductsUnit::SelectedUnit.get();
  const BuildsController::Positive* line =
      selected ? BuildsController::AllPositivePerks.Find(selected->GetPerkId()) : nullptr;
  if (!line) {
    // No offer chosen (or its line left the map): nothing can be bought.
    if (_buyButton) _buyButton->SetInteractable(false);
    if (_moreButton) _moreButton->SetInteractable(false);
    if (_lessButton) _lessButton->SetInteractable(false);
    return;
  }
  // The smaller of stock and need, but at least 1: a stock of 30 with 12 required gives 12, and a
  // stock of 5 gives 5. The inner maximum keeps the upper bound from dropping below 1 when nothing
  // is required, since std::clamp needs ordered bounds.
  const float maximum = std::clamp(static_cast<float>(line->producedCount), 1.0f, std::max(1.0f, static_cast<float>(required)));
  if (_slider) {
    _slider->SetWholeNumbers(true);
    _slider->SetMinValue(1);
    _slider->SetMaxValue(maximum);
    // Set without notifying, so the slider's listener does not call back into this method.
    if (setMaxValue) _slider->SetValueWithoutNotify(maximum);
  }
  const float value = _slider ? _slider->value() : 1.0f;
  if (_lessButton) _lessButton->SetInteractable(value > 1.0f);
  if (_moreButton) _moreButton->SetInteractable(value < maximum);
  const float cost = value * static_cast<float>(line->price);
  // The limit is inclusive: 4 units at 25 cost 100, which a balance of 100 covers and 99 does not.
  const bool affordable = cost <= static_cast<float>(LoginController::LoginResponse.data.balance);
  if (_buyButton) _buyButton->SetInteractable(affordable);
  SetActive(_notEnoughMoneyGroup, !affordable);
  SetText(_costText, "Buy for " + std::to_string(eng::Mathf::RoundToInt(cost)) + "<sprite=4>");
  SetText(_minText, "1");
  SetText(_maxText, std::to_string(eng::Mathf::RoundToInt(maximum)));
  SetText(_currentText, std::to_string(eng::Mathf::RoundToInt(value)));
}

void PopUpPerkPurchaseDialog::Buy() {
  BuyProductsUnit* selected = BuyProductsUnit::SelectedUnit.get();
  const BuildsController::Build* build = SelectedBuild();
  // Records can change between choosing an offer and pressing the button, so the building, its
  // need, the supplier's line and its building are all checked again.
  if (!selected || !build || build->perksProduce.negative.empty() ||
      !BuildsController::AllPositivePerks.Find(selected->GetPerkId()) || !BuildsController::AllBuilds.Find(selected->GetBuildId()))
    return;
  // Taken before the order is sent, so the completion can tell whether the need went down.
  const int oldRequired = Required();
  const int count = _slider ? eng::Mathf::RoundToInt(_slider->value()) : 1;
  eng::Handle<PopUpPerkPurchaseDialog> self(this);
  BuildController::PerkBuy(
      build->_id.Text(), build->perksProduce.negative.front()._id.Text(), selected->GetPerkId(), selected->GetBuildId(),
      count,
      [self, oldRequired] {
        eng::Log::Info("Perk buy done...");
        if (!self) return;
        self->Init([self, oldRequired] {
          const int required = Required();
          // Going from 12 to 7 keeps the dialog open for another purchase. Reaching 0, or a count
          // that did not go down, continues to the closing steps.
          if (required != 0 && required < oldRequired) return;
          if (!MainPerkingHUD::Instance) return;
          MainLayerController::ShowWindow("MainHUD");
          if (SecondPerkingUI::Instance) SecondPerkingUI::Instance->Hide();
          if (self) self->Hide();
          PopUpLayerController::ShowWindow(PopUpPurchaseSuccess::kWindowName);
        });
      },
      [] { eng::Log::Error("Perk buy failed..."); });
}
