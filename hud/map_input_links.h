#pragma once
// Installs the main HUD's answers to what the city asks of it (CityHud): whether the HUD is shown and which
// buildings its condition lets the player long-press, and the start action of the neighbour screen it opens.
class MapInputLinks {
 public:
  static void Install();
};
