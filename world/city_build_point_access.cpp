/*
 * Removes builds and starts transfer arcs on the scene's build points, looked up by street
 * position or by building id; a lookup that finds no point does nothing.
 */
#include "world/city_build_point_access.h"

#include "core/account/network_controller.h"
#include "world/build_point.h"
#include "world/transition_ark.h"

void CityBuildPointAccess::InstallIfNone() {
  // Static, so the installed pointer stays valid after this call returns.
  static CityBuildPointAccess access;
  if (!BuildPointAccess::Installed()) BuildPointAccess::Install(&access);
}

void CityBuildPointAccess::RemoveBuildAt(const std::string& streetOwnerId, int x, int y) {
  auto it = BuildPoint::BuildPointsByBuildPosition.find({streetOwnerId, x, y});
  // An entry holding a null point counts as not found.
  if (it != BuildPoint::BuildPointsByBuildPosition.end() && it->second) it->second->RemoveBuild();
}

void CityBuildPointAccess::RemoveBuildOf(const std::string& buildId) {
  if (BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(buildId)) point->RemoveBuild();
}

void CityBuildPointAccess::ShowTranslatePerkEffect(const std::string& buildId, const std::string& opponentBuildId,
                                                   const std::string&, bool) {
  // Before the network controller is initialised the request is dropped, not queued.
  if (NetworkController::IsAlreadyInit()) TransitionArk::Emit(buildId, opponentBuildId, false);
}
