/*
 * Supplies default marker calls that only report through HudStandIns.
 */
#include "hud/screen_markers.h"

#include "hud/hud_stand_ins.h"

void ScreenMarkers::InitCull(eng::ui::Canvas*, eng::ui::RectTransform*) { HudStandIns::NotThere("ScreenSpaceMarker"); }

// Returns false so that the caller knows it has no marker.
bool ScreenMarkers::SpawnFadingMarker(const std::string& marker, eng::Transform*, const std::string&, float, float) {
  HudStandIns::NotThere("The screen-space marker " + marker);
  return false;
}

void ScreenMarkers::RunPass() { HudStandIns::NotThere("The marker pass"); }
