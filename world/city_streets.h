#pragma once
// The start-up steps of the city: bind every loaded server street to its slot, open the first segments,
// then check the junctions and recompute the vehicle paths.
#include "engine/core/task.h"
#include "game/streets_controller.h"

class CityStreets {
 public:
  // Each street of the loaded list is shown in the slot whose id is its position x and starts growing;
  // a street without a slot is logged with a dump and skipped. A street set up ahead stays as it is.
  static void InitStreets();
  // Does InitStreets' part for one street of the list ahead of it (the start-up does it while a request is on
  // its way); nothing when its slot is missing or bound already.
  static void SetUpAhead(const StreetsController::Street& street);
  // Lays the segments of the slot with this id (none without a slot) ahead of InitStreets.
  static void LaySegments(int slotId);
  // Runs the automatic growth of every bound slot to its end, one slot after the other.
  static eng::Task OpenFirstSegments();
  // Waits a frame, checks every junction, waits a frame, recomputes the vehicle paths.
  static eng::Task CalculateCrossRoadsAndPaths();
};
