#pragma once
// Installs the screens' answers to what the city asks of its feature windows: the locked-feature notice's
// case and level, the raid loss notice's text and whether a simple notice is open; and the marker pass's
// racket window. The windows not built yet keep the city's defaults.
class FeatureWindowLinks {
 public:
  static void Install();
};
