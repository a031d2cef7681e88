#pragma once
// The team colours' answer to the colour masks: "_whiteCoef" on the cached team-colour copies, 0 for the
// normal look and 1 for white.
#include "world/complex_colorized.h"

class TeamColorController;

class TeamColorMask {
 public:
  // From now on every enabled team-colour controller answers the masks.
  static void Install();
  // None: every copy normal; DwellersOnlyMy: every copy white; the other masks: every other street's colours
  // white and the player's normal, also where his colour id is shared with another street.
  static void CheckMask(const TeamColorController& controller, ComplexColorized::MaskType maskType);
};
