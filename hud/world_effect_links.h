#pragma once
// Sets the HUD's effect and avatar slots to the world's effects and avatar pictures.
class WorldEffectLinks {
 public:
  static void Install();
};
