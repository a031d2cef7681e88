/*
 * Remembers in one static set which service names were already reported, and can put the HUD
 * services back to their defaults.
 */
#include "hud/hud_stand_ins.h"

#include <set>

#include "engine/core/log.h"
#include "hud/avatar_pictures.h"
#include "hud/city_coloring.h"
#include "hud/journal_calls.h"
#include "hud/region_statistics.h"
#include "hud/screen_effects.h"
#include "hud/screen_markers.h"

namespace {
std::set<std::string>& Logged() {
  static std::set<std::string> logged;
  return logged;
}
}  // namespace

void HudStandIns::NotThere(const std::string& service) {
  // The insert succeeds only for a name not yet in the set, so a repeated request stays silent
  // until Use empties it.
  if (Logged().insert(service).second) eng::Log::Info(service + " is not in the client yet: nothing is done");
}

void HudStandIns::Use() {
  Logged().clear();
  AvatarPictures::OnAvatarChanged.RemoveAll();
  JournalCalls::Install(nullptr);
  ScreenEffects::Install(nullptr);
  ScreenMarkers::Install(nullptr);
  AvatarPictures::Install(nullptr);
  CityColoring::Install(nullptr);
  RegionStatistics::Install(nullptr);
}
