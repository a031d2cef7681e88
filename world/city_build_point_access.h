#pragma once
// The scene's build points as the building merge and the realtime channel reach them.
#include <string>

#include "game/build_point_access.h"

class CityBuildPointAccess : public BuildPointAccess {
 public:
  // Installs the scene's access unless another one is installed.
  static void InstallIfNone();

  void RemoveBuildAt(const std::string& streetOwnerId, int x, int y) override;
  void RemoveBuildOf(const std::string& buildId) override;
  // The point effects come with the world effects; until then these show nothing.
  void ShowDwellersDeltaEffect(const std::string&, bool) override {}
  void ShowTranslatePerkEffect(const std::string&, const std::string&, const std::string&, bool) override {}
};
