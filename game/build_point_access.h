#pragma once
// What the building merge and the realtime channel ask of the scene's build points. The city world installs
// its implementation while its build points exist; with none installed there is no point to act on.
#include <string>

#include "engine/core/installable.h"

class BuildPointAccess : public eng::Installable<BuildPointAccess> {
 public:
  virtual ~BuildPointAccess() = default;

  // Empties the point registered under the server position (street owner, x, y); nothing when none is.
  virtual void RemoveBuildAt(const std::string& streetOwnerId, int x, int y) = 0;
  // Empties the point that shows the building; nothing when none does.
  virtual void RemoveBuildOf(const std::string& buildId) = 0;
  // The point that shows the building plays the dwellers change effect.
  virtual void ShowDwellersDeltaEffect(const std::string& buildId, bool income) = 0;
  // The point that shows the building plays a perk transfer with the partner building; sale: goods leave.
  virtual void ShowTranslatePerkEffect(const std::string& buildId, const std::string& opponentBuildId,
                                       const std::string& perkId, bool sale) = 0;
};
