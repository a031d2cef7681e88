#pragma once
// Installs the fill of the offer and reward pop-ups that the HUD opens by name: the rating reward with its
// reward and the construction boost with its building.
class OfferPopUpLinks {
 public:
  static void Install();
};
