#pragma once
// Installs the world's effects and avatar pictures as the HUD's screen effects and avatar pictures.
class WorldEffectLinks {
 public:
  static void Install();
};
