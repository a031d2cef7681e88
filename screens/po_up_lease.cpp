/*
 * Fills the lease list with one row per rentable type and keeps Instance set from Show until Hide.
 * Init tries each type on a fresh row, which is kept or destroyed by the result.
 */
#include "screens/po_up_lease.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "screens/lease_unit.h"
#include "screens/rent_building_types.h"

void PoUpLease::Show(Callback onDone) {
  Instance = this;
  LeaseList::Show(std::move(onDone));
}

void PoUpLease::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = {};
  LeaseList::Hide(std::move(onDone));
}

void PoUpLease::Init(BuildPoint* buildPoint) {
  for (const std::string& typeId : rent_building_types::Ids()) {
    LeaseUnit* row = AddUnit();
    // Without a row the whole fill ends.
    if (!row) return;
    // A type the catalogue lacks gets no row.
    if (row->Init(typeId, "", buildPoint, true))
      Keep(row);
    else
      eng::Destroy(row->gameObject());
  }
}
