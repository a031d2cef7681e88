/*
 * Fills and empties the static slots: UseCityEffects sets the three effect slots and leaves the
 * others as they are, while Clear empties all twelve.
 */
#include "world/reflex_hooks.h"

#include "world/dynamic_canvas_effect.h"
#include "world/team_color_controller.h"
#include "world/team_color_effect.h"

void ReflexHooks::UseCityEffects() {
  // The leading :: below picks the global effect class; inside this struct the bare name means the
  // slot.
  RecolorEffect = [](eng::Vector3 point, const std::string& ownerId) {
    ::RecolorEffect::Emit(TeamColorController::GetColorByOwnerId(ownerId), point);
  };
  AttackEffect = [](eng::Vector3 point, const std::string& raiderId) { ::AttackEffect::Emit(point, raiderId); };
  PlayCanvasEffectInScreenSpace = [](const std::string& effect, eng::Vector3 screenPoint) {
    DynamicCanvasEffect::PlayInScreenSpace(effect, screenPoint, false);
  };
}

// A new slot must be emptied here too, or its function outlives the call.
void ReflexHooks::Clear() {
  RecolorEffect = {};
  AttackEffect = {};
  PlayCanvasEffectInScreenSpace = {};
  IsPlayerRacketable = {};
  HaveReadyDeposits = {};
  GetFinishedDepositSum = {};
  ShowBankMessage = {};
  SimpleOkOpen = {};
  InitRaidVictimLosing = {};
  InitRaidAttackerLosing = {};
  InitRentCongratulation = {};
  InitRentDeconstruction = {};
}
