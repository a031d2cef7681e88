#pragma once
// For scripted runs (setting "input.script"): holds input axes at given values over given frames, counted
// from the end of the start-up, as if a player dragged, pinched or turned. The script is a list of
// "FIRST-LAST:Axis=value" entries separated by ";", for example "30-40:Mouse ScrollWheel=-40;60-120:Rotate=8".
// "FIRST-LAST:Click=Name" instead taps, in frame FIRST, the first shown button of an open window whose
// object is named Name (for example "Maps" on the main HUD); "FIRST-LAST:Hold=X,Y" holds the mouse button
// still at the screen pixel (X, Y), y up, from FIRST to LAST (a long press opens the building there);
// "Type=text" types into the focused text field,
// "Open=Window" shows a pop-up by its template name (the dialogs that nothing offers yet),
// "Effect=Name" plays an interface effect in the middle of the screen, "Gesture=Name" shows the tutorials'
// gesture hint over the shown object of that name with the pointer hand on it from FIRST to LAST, and
// "Mask=Name" frames that object with the tutorials' mask.
#include <string>
#include <vector>

#include "engine/core/component.h"

class ScriptedInput : public eng::Component {
 public:
  struct Entry {
    int first = 0;
    int last = 0;
    std::string axis;
    float value = 0;
    // The object to tap, for a "Click" entry.
    std::string target;
    // The screen point held, for a "Hold" entry.
    bool hold = false;
    float x = 0, y = 0;
  };
  // Entries of the script; a malformed entry is logged and skipped.
  static std::vector<Entry> Parse(const std::string& script);

  void Awake() override;
  void Update() override;

 private:
  static void Act(const std::string& action, const std::string& target);
  static void Click(const std::string& target);
  std::vector<Entry> _entries;
  int _frame = 0;
};
