#pragma once
// The templates of the world effects ("DynamicEffects/...": the named bursts, the raid attack and recolour
// bursts, the transition arc) with the looks and pictures ("Effects/...") of their particles, and of the
// interface effects ("DynamicCanvasEffects/...": the shared canvas and the named animations: coins,
// confetti, a ring with sparks, rising sparks).
class EffectTemplates {
 public:
  static void Register();
};
