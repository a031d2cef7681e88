#pragma once
// Installs the screens' answers to what the city asks of its feature windows: the locked-feature notice's
// case and level, the raid loss notices, whether a simple notice is open, and the fills of the rent screens
// and rent notices; with them the HUD's raid windows (RaidWindowLinks), the marker pass's racket window and
// the HUD's offer pop-ups (OfferPopUpLinks).
// The windows not built yet keep the city's defaults.
class FeatureWindowLinks {
 public:
  static void Install();
};
