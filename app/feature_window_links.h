#pragma once
// Installs the start actions of the feature screens that the city opens by name: the locked-feature notice
// gets its case and level. The windows not built yet keep the city's defaults.
class FeatureWindowLinks {
 public:
  static void Install();
};
