/*
 * Connects the HUD's colouring interface to the world's setters through a static object, which
 * outlives the Install call.
 */
#include "hud/team_color_links.h"

#include "hud/city_coloring.h"
#include "world/team_color_setter.h"

namespace {
class TeamColoring : public CityColoring {
 public:
  void UpdateAllTeamColors() override { TeamColorSetter::UpdateAllColors(); }
};
}  // namespace

void TeamColorLinks::Install() {
  static TeamColoring coloring;
  CityColoring::Install(&coloring);
}
