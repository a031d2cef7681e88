#pragma once
// Installs the screens' answers to what the city asks of its feature windows: the locked-feature notice's
// case and level, the raid loss notice's text, whether a simple notice is open, and the fills of the rent
// screens and rent notices. The windows not built yet keep the city's defaults.
class FeatureWindowLinks {
 public:
  static void Install();
};
