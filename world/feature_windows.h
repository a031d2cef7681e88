#pragma once
// What the city asks of the feature screens built above it: the start actions of the rent and raid windows and
// of the locked-feature notice it opens by name, and whether a simple OK pop-up is open. Not overridden, the windows get no start action and
// no such pop-up is open.
#include <string>

#include "engine/core/installable.h"
#include "game/builds_controller.h"

class AbstractWindow;
class BuildPoint;

class FeatureWindows : public eng::Installable<FeatureWindows> {
 public:
  virtual ~FeatureWindows() = default;

  // The rent windows of the map input and the rent point markers.
  virtual void InitRentOwnerAsActiveRequest(AbstractWindow* window, BuildPoint* point);
  virtual void InitRentOwnerAsCatalog(AbstractWindow* window, BuildPoint* point);
  virtual void InitRentClient(AbstractWindow* window, BuildPoint* point);
  // The windows of the reactions to server events.
  virtual void InitRaidVictimLosing(AbstractWindow* window, const BuildsController::Build& record);
  virtual void InitRaidAttackerLosing(AbstractWindow* window, const std::string& text);
  virtual void InitRentCongratulation(AbstractWindow* window, BuildPoint* point);
  virtual void InitRentDeconstruction(AbstractWindow* window, const std::string& typeId);
  // The locked-feature notice of a case, with the level that opens the feature.
  virtual void InitLockedAction(AbstractWindow* window, const std::string& caseName, int level);
  // A simple OK pop-up is open.
  virtual bool SimpleOkOpen();
};
