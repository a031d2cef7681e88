#pragma once
// Hands the map input what it asks of the main HUD: whether the HUD is shown and which buildings its
// condition lets the player long-press, and the start action of the neighbour screen it opens.
class MapInputLinks {
 public:
  static void Install();
};
