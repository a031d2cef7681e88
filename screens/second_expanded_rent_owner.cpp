/*
 * Shows one rent point to its owner in one of two modes. InitAsCatalog fetches the streets and the
 * rental orders and adds a row per order, while InitAsActiveRequest adds a single tenant row
 * without a request of its own. Both store the point in MyBuildPoint, which UpdatePrice reads, and
 * both build rows in the order ClearUnits, AddUnit, SetUnitsWidth. They share the _fill counter,
 * so an order list requested in one mode cannot overwrite the other.
 */
#include "screens/second_expanded_rent_owner.h"

#include <string>

#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/streets_controller.h"
#include "screens/pop_up_change_rent_price_dialog.h"
#include "screens/rent_request_unit_owner.h"
#include "world/build_point.h"

namespace {
void ShowMainHud() { MainLayerController::ShowWindow("MainHUD"); }
void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void SecondExpandedRentOwner::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener(ShowMainHud);
  }
  if (_hider) {
    _hider->OnPressed.RemoveAll();
    _hider->OnPressed.Add(ShowMainHud);
  }
}

void SecondExpandedRentOwner::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = {};
  AbstractWindow::Hide(std::move(onDone));
}

// The street listener is dropped here and not in Hide. Clearing the flag lets the next
// InitAsCatalog subscribe again.
void SecondExpandedRentOwner::OnDisable() {
  if (!_listenStreetController) return;
  StreetsController::OnStreetsResponseGetted.Remove(this);
  _listenStreetController = false;
}

void SecondExpandedRentOwner::InitAsCatalog(BuildPoint* buildPoint) {
  MyBuildPoint = buildPoint;
  if (!buildPoint) return;
  const int fill = ++_fill;
  // The button listeners may run long after this call, so they hold a handle that can be tested
  // instead of the raw pointer.
  eng::Handle<BuildPoint> point(buildPoint);
  for (const auto& button : _changeRentButtons) {
    if (!button) continue;
    // InitAsActiveRequest hides these buttons, so they have to be switched back on here.
    button->gameObject()->SetActive(true);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([point] {
      PopUpLayerController::ShowWindow(PopUpChangeRentPriceDialog::kWindowName, [point] {
        // Runs once the dialog window is shown; both the dialog and the point are tested at that
        // moment.
        if (PopUpChangeRentPriceDialog::Instance && point) PopUpChangeRentPriceDialog::Instance->Init(point.get());
      });
    });
  }
  eng::Handle<SecondExpandedRentOwner> self(this);
  // This reply needs no fill number: UpdatePrice reads the current MyBuildPoint, so a late answer
  // still refreshes the right point.
  StreetsController::UpdateStreets(
      [self] {
        if (self) self->UpdatePrice();
      },
      {});
  // The flag keeps repeated calls from adding a second listener; the one added stays until
  // OnDisable and updates the price on later street responses.
  if (!_listenStreetController) {
    StreetsController::OnStreetsResponseGetted.Add(this, [this] { UpdatePrice(); });
    _listenStreetController = true;
  }
  const BuildPoint::ServerPosition position = buildPoint->GetServerPosition();
  StreetsController::RentalOrdersList(
      buildPoint->GetOwnerId(), position.x, position.y,
      [self, fill](const StreetsController::RentalOrderList& list) {
        // Dropped when either Init method has been called with another fill since the request was
        // sent.
        if (!self || self->_fill != fill) return;
        const auto& orders = list.data.orders;
        eng::Log::Info("Orders: " + std::to_string(orders.size()));
        SetActive(self->_requestsContainer, !orders.empty());
        SetActive(self->_noRequetsContainer, orders.empty());
        self->ClearUnits();
        // The same reply supplies both the container switch above and the rows, so an empty list
        // shows the no-requests part and a width of 0.
        for (const StreetsController::Order& order : orders)
          if (RentRequestUnitOwner* row = self->AddUnit()) row->InitAsCatalog(order, ShowMainHud);
        self->SetUnitsWidth();
      },
      {});
}

void SecondExpandedRentOwner::InitAsActiveRequest(BuildPoint* buildPoint) {
  MyBuildPoint = buildPoint;
  // No request is sent here, but the number still moves on, so that an order list already on its
  // way does not replace the tenant's row.
  ++_fill;
  UpdatePrice();
  SetActive(_requestsContainer, true);
  SetActive(_noRequetsContainer, false);
  for (const auto& button : _changeRentButtons)
    if (button) button->gameObject()->SetActive(false);
  ClearUnits();
  if (RentRequestUnitOwner* row = AddUnit()) row->InitAsActiveRequest(buildPoint, ShowMainHud);
  SetUnitsWidth();
}

// Needs MyBuildPoint to be set first and does nothing without it. A price of 250 shows the number
// and the edit object; a missing price shows "..." and the set object, and the -1 is never
// displayed.
void SecondExpandedRentOwner::UpdatePrice() {
  BuildPoint* point = MyBuildPoint.get();
  if (!point) return;
  const BuildPoint::ServerPosition position = point->GetServerPosition();
  int64_t price = -1;
  const bool priced = StreetsController::TryToGetRentPrice(point->GetOwnerId(), position.x, position.y, price);
  if (_currentRentText) _currentRentText->SetText(priced ? std::to_string(price) + " <sprite=7>" : "...");
  SetActive(_editPriceObject, priced);
  SetActive(_setPriceObject, !priced);
}

// Both flags are tested because a button can be active itself and still be invisible under an
// inactive parent. The fallback may return a hidden button, or null when the list is empty.
eng::ui::Button* SecondExpandedRentOwner::GetChangeRentButton() const {
  for (const auto& button : _changeRentButtons)
    if (button && button->gameObject()->activeSelf() && button->gameObject()->activeInHierarchy()) return button.get();
  return _changeRentButtons.empty() ? nullptr : _changeRentButtons.front().get();
}

void SecondExpandedRentOwner::ClearUnits() {
  for (const auto& row : _currentUnits)
    if (row) eng::Destroy(row->gameObject());
  _currentUnits.clear();
}

// Returns null when the template, the parent or the row component is missing, so callers test the
// result before filling the row. The row is already active and listed when it is returned.
RentRequestUnitOwner* SecondExpandedRentOwner::AddUnit() {
  if (!_defaultUnit || !_unitsParent) return nullptr;
  eng::GameObject* clone = eng::Instantiate(_defaultUnit, _unitsParent->gameObject()->transform());
  auto* row = clone ? clone->GetComponent<RentRequestUnitOwner>() : nullptr;
  if (!row) return nullptr;
  clone->SetActive(true);
  _currentUnits.emplace_back(row);
  return row;
}

// Has to run after the rows are added, as it multiplies their count: three rows at the default
// scale of 80 give 240.
void SecondExpandedRentOwner::SetUnitsWidth() {
  if (!_unitsParent) return;
  _unitsParent->SetSizeWithCurrentAnchors(eng::ui::Axis::Horizontal,
                                          _defaultUnitScale * static_cast<float>(_currentUnits.size()));
}
