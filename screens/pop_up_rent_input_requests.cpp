/*
 * Lists the rental orders for the point of the owner screen given to Init. Init writes the current
 * price and asks StreetsController for the orders; the answer replaces the old rows with clones of
 * the template row, one for each order. Each row receives a callback that closes this pop-up and
 * the owner screen together. _currentUnits holds the rows made, and both the clearing and the
 * height of the list depend on it.
 */
#include "screens/pop_up_rent_input_requests.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/streets_controller.h"
#include "screens/rent_request_unit_owner.h"
#include "screens/second_expanded_rent_owner.h"
#include "world/build_point.h"

void PopUpRentInputRequests::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
}

void PopUpRentInputRequests::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = {};
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpRentInputRequests::Init(SecondExpandedRentOwner* secondExpandedRentOwner) {
  BuildPoint* point = secondExpandedRentOwner ? secondExpandedRentOwner->MyBuildPoint.get() : nullptr;
  // Without an owner screen or its point nothing is asked for, and the window keeps what it
  // showed.
  if (!point) return;
  const BuildPoint::ServerPosition position = point->GetServerPosition();
  // The text shows -1 if the lookup leaves price untouched.
  int64_t price = -1;
  StreetsController::TryToGetRentPrice(point->GetOwnerId(), position.x, position.y, price);
  if (_currentRentaText) _currentRentaText->SetText("Current Renta " + std::to_string(price) + " <sprite=4>");
  eng::Handle<PopUpRentInputRequests> self(this);
  // Handles instead of raw pointers, since either window may be gone when the orders arrive or
  // when a row is tapped.
  eng::Handle<SecondExpandedRentOwner> owner(secondExpandedRentOwner);
  StreetsController::RentalOrdersList(
      point->GetOwnerId(), position.x, position.y,
      [self, owner](const StreetsController::RentalOrderList& list) {
        if (!self) return;
        // The old rows go only once the answer is here, so the previous list stays visible while
        // waiting and a repeated Init does not append to it.
        self->ClearUnits();
        auto close = [self, owner] {
          if (self) self->Hide();
          if (owner) owner->Hide();
        };
        if (self->_defaultUnit && self->_unitsParent)
          for (const StreetsController::Order& order : list.data.orders) {
            eng::GameObject* clone = eng::Instantiate(self->_defaultUnit, self->_unitsParent->gameObject()->transform());
            auto* row = clone ? clone->GetComponent<RentRequestUnitOwner>() : nullptr;
            if (!row) continue;
            clone->SetActive(true);
            self->_currentUnits.emplace_back(row);
            row->InitAsCatalog(order, close);
          }
        // The height follows the rows made, not the orders received: 5 rows at the default 80 give
        // 400, and an empty list gives 0.
        if (self->_unitsParent)
          self->_unitsParent->SetSizeWithCurrentAnchors(eng::ui::Axis::Vertical,
                                                        self->_defaultUnitScale * static_cast<float>(self->_currentUnits.size()));
      },
      {});
}

void PopUpRentInputRequests::ClearUnits() {
  for (const auto& row : _currentUnits)
    if (row) eng::Destroy(row->gameObject());
  _currentUnits.clear();
}
