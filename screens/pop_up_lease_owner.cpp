/*
 * Fills the lease list with one row per rental order at a building point. The caller shows the
 * window and then calls Init, which sends the request; the rows appear when the reply arrives.
 */
#include "screens/pop_up_lease_owner.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/streets_controller.h"
#include "screens/lease_unit.h"
#include "world/build_point.h"

void PopUpLeaseOwner::Show(Callback onDone) {
  Instance = this;
  LeaseList::Show(std::move(onDone));
}

void PopUpLeaseOwner::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = {};
  LeaseList::Hide(std::move(onDone));
}

void PopUpLeaseOwner::Init(BuildPoint* buildPoint) {
  if (!buildPoint) return;
  const BuildPoint::ServerPosition position = buildPoint->GetServerPosition();
  // Both the pop-up and the point can vanish before the reply, so the callback keeps handles
  // rather than raw pointers.
  eng::Handle<PopUpLeaseOwner> self(this);
  eng::Handle<BuildPoint> point(buildPoint);
  StreetsController::RentalOrdersList(
      buildPoint->GetOwnerId(), position.x, position.y,
      [self, point](const StreetsController::RentalOrderList& list) {
        if (!self) return;
        eng::Log::Info("Orders: " + std::to_string(list.data.orders.size()));
        for (const StreetsController::Order& order : list.data.orders) {
          LeaseUnit* row = self->AddUnit();
          if (!row) return;
          // A row is added before it is known to be usable: Keep is called only if its Init
          // succeeds, otherwise it is destroyed at once and the loop goes on.
          if (row->Init(order.typeId.Text(), order._id.Text(), point.get(), false))
            self->Keep(row);
          else
            eng::Destroy(row->gameObject());
        }
      },
      {});
}
