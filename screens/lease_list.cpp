/*
 * Supplies row handling for the lease pop-ups: AddUnit clones a row, Keep records it, and
 * ClearUnits destroys the recorded ones.
 */
#include "screens/lease_list.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "screens/lease_unit.h"

void LeaseList::Show(Callback onDone) {
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
  // Rows of the previous fill go before the window is shown again.
  ClearUnits();
  AbstractWindow::Show(std::move(onDone));
}

LeaseUnit* LeaseList::AddUnit() {
  if (!_defaultUnit || !_unitsParent) return nullptr;
  eng::GameObject* clone = eng::Instantiate(_defaultUnit, _unitsParent.get());
  auto* row = clone ? clone->GetComponent<LeaseUnit>() : nullptr;
  // A clone without a LeaseUnit is not switched on, and the caller gets null.
  if (row) clone->SetActive(true);
  return row;
}

// AddUnit does not record its row; one that is never passed here is not destroyed by ClearUnits.
void LeaseList::Keep(LeaseUnit* unit) { _units.emplace_back(unit); }

void LeaseList::ClearUnits() {
  for (const auto& row : _units)
    if (row) eng::Destroy(row->gameObject());
  _units.clear();
}
