#pragma once
// The per-frame marker pass of the main HUD: every registered building marker gets at most one screen-space
// marker, the template of its kind, with the tap of that kind bound when the marker is new. Install installs the
// pass with the screen-space markers as the HUD's screen markers.
#include <string>

class BuildingMarker;

class MarkerPass {
 public:
  static void Install();
  static void Run();
  // The template a kind shows; empty for None and for the kinds that leave the marker alone.
  static std::string TemplateOf(int kind);

 private:
  static void Pass(BuildingMarker* marker);
  static void CoinShower(BuildingMarker* marker);
};
