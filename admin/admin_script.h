#pragma once
// Scripted taps for unattended runs of the admin program (setting "admin.script"): entries
// "FRAME:Click=Name" tap the first shown object of that name or at that path below the open editor screen
// ("NewPair/Cost/Field"), "FRAME:Type=text" type into the focused text field, "FRAME:Erase=N" delete its
// last N characters (as N presses of backspace), separated by ";"; frames count from the program's start.
#include <string>
#include <vector>

#include "engine/core/component.h"

class AdminScript : public eng::Component {
 public:
  struct Entry {
    int frame = 0;
    std::string action;
    std::string value;
  };
  // A malformed entry is logged and skipped.
  static std::vector<Entry> Parse(const std::string& script);

  void Awake() override;
  void Update() override;

 private:
  std::vector<Entry> _entries;
  int _frame = 0;
};
