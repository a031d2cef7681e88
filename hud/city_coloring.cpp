/*
 * Default bodies of the colouring calls, which hand over to static functions and events, to the
 * TeamColorController instance, or to the TeamColorSetter of one building. No state is kept here,
 * so an override can replace one call without regard to the others.
 */
#include "hud/city_coloring.h"

#include "engine/core/game_object.h"
#include "hud/hud_stand_ins.h"
#include "world/build_point.h"
#include "world/street_player_name.h"
#include "world/team_color_controller.h"
#include "world/team_color_setter.h"
#include "world/transition_ark.h"

void CityColoring::ChangeColorMask(ColorMask mask) { ComplexColorized::OnChangeMask.Raise(mask); }

void CityColoring::UpdateAllTeamColors() { HudStandIns::NotThere("The team colours (TeamColorSetter.UpdateAllColors)"); }

void CityColoring::ChangePlayerTeamColor(int colorId) {
  // Without an instance the colour id is dropped, not kept for later.
  if (TeamColorController::Instance) TeamColorController::Instance->ChangePlayerTeamColor(colorId);
}

void CityColoring::UpdateOutlinesAndBuildingsColors() {
  if (TeamColorController::Instance) TeamColorController::Instance->UpdateOutlinesAndBuildingsColors();
}

void CityColoring::UpdateOwnerLabels() { StreetPlayerName::UpdateAllNames(); }

void CityColoring::SetMaterialTemporaly(BuildPoint* point, eng::MaterialPtr material) {
  // A null point and a point without a building both leave building null, which leaves setter null
  // too, and the material is then discarded.
  eng::GameObject* building = point ? point->GetBuildedBuild() : nullptr;
  if (auto* setter = building ? building->GetComponent<TeamColorSetter>() : nullptr) setter->SetMaterialTemporaly(std::move(material));
}

void CityColoring::UnsetMaterialTemporalyAll(bool updateAfter) { TeamColorSetter::UnsetMaterialTemporalyAll(updateAfter); }

void CityColoring::EmitTemporaryArc(BuildPoint* from, BuildPoint* to) { TransitionArk::Emit(from, to, true); }

void CityColoring::ClearTemporaryArcs() { TransitionArk::ClearTemporalArks(); }
