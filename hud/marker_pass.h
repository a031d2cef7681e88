#pragma once
// The per-frame marker pass of the main HUD: every registered building marker gets at most one screen-space
// marker, the template of its kind, with the tap of that kind bound when the marker is new. A marker whose kind
// and key stay the same is passed over while the keyed registry is unchanged and already holds what the kind
// shows (and, for the raid kinds, while the raids permission stays as it was). Install installs the pass with the screen-space markers as the HUD's screen markers.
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
  // Whether passing a marker of kind under key again changes nothing: the registry holds what the kind shows, or
  // the kind shows nothing (a raid kind without raids).
  static bool Settled(int kind, const std::string& key, bool raids);
  static void CoinShower(BuildingMarker* marker);
};
