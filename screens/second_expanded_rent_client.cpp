/*
 * Fills the screen for one rent point in two dependent requests. Init hides all parts and
 * refreshes the streets; if the point then has a price, it asks for the rental orders, and
 * FillOrders builds the rows from the answer. Every Init with a point takes a new _fill number,
 * and both callbacks compare theirs with it before touching the screen. The screen has to be given
 * its point through Init, as Show binds just the hider.
 */
#include "screens/second_expanded_rent_client.h"

#include "core/ui/main_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/streets_controller.h"
#include "screens/rent_building_types.h"
#include "screens/rent_request_unit_client.h"
#include "world/build_point.h"

namespace {
void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void SecondExpandedRentClient::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_hider) {
    _hider->OnPressed.RemoveAll();
    // Leaves by showing the main HUD window instead of calling Hide directly.
    _hider->OnPressed.Add([] { MainLayerController::ShowWindow("MainHUD"); });
  }
}

void SecondExpandedRentClient::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = {};
  AbstractWindow::Hide(std::move(onDone));
}

void SecondExpandedRentClient::Init(BuildPoint* buildPoint) {
  ClearUnits();
  MyBuildPoint = buildPoint;
  // Hidden before the requests start, so the previous point's price and list are not seen while
  // the new answers are on their way.
  for (const auto& object : {_listContainer, _hereUCanBuild, _rentaPriceContainer, _nanRenta}) SetActive(object, false);
  if (!buildPoint) return;
  // If point A is opened as fill 1 and point B as fill 2, A's late answer carries 1 and is
  // dropped.
  const int fill = ++_fill;
  eng::Handle<SecondExpandedRentClient> self(this);
  StreetsController::UpdateStreets(
      [self, fill] {
        if (!self || self->_fill != fill || !self->MyBuildPoint) return;
        BuildPoint* point = self->MyBuildPoint.get();
        const BuildPoint::ServerPosition position = point->GetServerPosition();
        int64_t price = -1;
        const bool priced = StreetsController::TryToGetRentPrice(point->GetOwnerId(), position.x, position.y, price);
        SetActive(self->_listContainer, priced);
        SetActive(self->_rentaPriceContainer, priced);
        SetActive(self->_nanRenta, !priced);
        // A point without a price cannot be requested, so its orders are not asked for.
        if (!priced) return;
        if (self->_currentRentaText) self->_currentRentaText->SetText(std::to_string(price) + " <sprite=7>");
        StreetsController::RentalOrdersList(
            point->GetOwnerId(), position.x, position.y,
            [self, fill](const StreetsController::RentalOrderList& list) {
              // Tested again because another Init may have run while the orders were being
              // fetched.
              if (!self || self->_fill != fill) return;
              std::vector<std::string> requested;
              // Also fills requested with the building types of the player's own orders, which
              // FillOrders lists when one is pending.
              const bool pending = StreetsController::AlreadyContainsClientRequest(list.data.orders, requested);
              self->FillOrders(requested, pending);
            },
            {});
      },
      {});
}

// With a pending request the rows are the requested types, initialised with false; otherwise they
// are all rentable types, initialised with true.
void SecondExpandedRentClient::FillOrders(const std::vector<std::string>& requested, bool pending) {
  SetActive(_hereUCanBuild, !pending);
  ClearUnits();
  if (_defaultUnit && _unitsParent)
    for (const std::string& typeId : pending ? requested : rent_building_types::Ids()) {
      eng::GameObject* clone = eng::Instantiate(_defaultUnit, _unitsParent->gameObject()->transform());
      auto* row = clone ? clone->GetComponent<RentRequestUnitClient>() : nullptr;
      if (!row) continue;
      // A type the catalogue lacks gets no row.
      if (!row->Init(!pending, typeId, this)) {
        eng::Destroy(clone);
        continue;
      }
      // The clone is activated after its Init succeeds, so a row about to be destroyed is not
      // switched on.
      clone->SetActive(true);
      _currentUnits.emplace_back(row);
    }
  // The width counts the rows that were kept, not the types tried: three rows at the default scale
  // of 400 give 1200, and none give 0.
  if (_unitsParent)
    _unitsParent->SetSizeWithCurrentAnchors(eng::ui::Axis::Horizontal,
                                            _defaultUnitScale * static_cast<float>(_currentUnits.size()));
}

// A row may already have been destroyed elsewhere, hence the test. The list is emptied too, since
// its size sets the container's width.
void SecondExpandedRentClient::ClearUnits() {
  for (const auto& row : _currentUnits)
    if (row) eng::Destroy(row->gameObject());
  _currentUnits.clear();
}

// Affects the rows that exist now; rows built by a later fill start in their own state.
void SecondExpandedRentClient::SetRequestsInteractable(bool interactable) {
  for (const auto& row : _currentUnits)
    if (row && row->ApplyButton()) row->ApplyButton()->SetInteractable(interactable);
}
