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
  // The dwellers' change and the traded goods' price rise as screen markers, which are not there yet.
  void ShowDwellersDeltaEffect(const std::string&, bool) override {}
  // After the start-up, the transfer arc from the building to the one it trades with.
  void ShowTranslatePerkEffect(const std::string& buildId, const std::string& opponentBuildId, const std::string&,
                               bool) override;
};
