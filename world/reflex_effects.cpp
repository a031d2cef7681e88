/*
 * The default effects show nothing: each drops its arguments and hands a fixed part name to
 * SkipReactionPart.
 */
#include "world/reflex_effects.h"

#include "world/reaction_skips.h"

void ReflexEffects::Recolor(eng::Vector3, const std::string&) { SkipReactionPart("the recolour effect"); }

void ReflexEffects::Attack(eng::Vector3, const std::string&) { SkipReactionPart("the attack effect"); }

void ReflexEffects::PlayCoinBreak(eng::Vector3) { SkipReactionPart("the coin break effect"); }
