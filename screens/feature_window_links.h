#pragma once
// Installs the screens' answers to what the city asks of its feature windows: the raid loss notice's text
// and whether a simple notice is open.
class FeatureWindowLinks {
 public:
  static void Install();
};
