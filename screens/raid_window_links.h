#pragma once
// Installs the fill of the raid windows that the HUD opens by name: the attacker window, the victim window
// and the claim pop-up, each filled with its building.
class RaidWindowLinks {
 public:
  static void Install();
};
