/*
 * Passes each reaction on to the effect that shows it, looking up the owner's team colour for a
 * recolouring.
 */
#include "world/city_reflex_effects.h"

#include "world/dynamic_canvas_effect.h"
#include "world/team_color_controller.h"
#include "world/team_color_effect.h"

void CityReflexEffects::Install() {
  // Static, so the pointer given to the base stays valid after Install returns.
  static CityReflexEffects effects;
  ReflexEffects::Install(&effects);
}

void CityReflexEffects::Recolor(eng::Vector3 point, const std::string& ownerId) {
  RecolorEffect::Emit(TeamColorController::GetColorByOwnerId(ownerId), point);
}

void CityReflexEffects::Attack(eng::Vector3 point, const std::string& raiderId) { AttackEffect::Emit(point, raiderId); }

void CityReflexEffects::PlayCoinBreak(eng::Vector3 screenPoint) {
  DynamicCanvasEffect::PlayInScreenSpace("CoinBreak", screenPoint, false);
}
