/*
 * Supplies default effect calls that only report through HudStandIns; the two play calls put the
 * effect's name in the message.
 */
#include "hud/screen_effects.h"

#include "hud/hud_stand_ins.h"

void ScreenEffects::InitCanvas() { HudStandIns::NotThere("The effects canvas (DynamicCanvasEffect)"); }

void ScreenEffects::PlayWorldEffect(const std::string& effect, eng::Vector3, float) {
  HudStandIns::NotThere("The world effect " + effect);
}

void ScreenEffects::PlayCanvasEffect(const std::string& effect, eng::Vector3) {
  HudStandIns::NotThere("The canvas effect " + effect);
}
