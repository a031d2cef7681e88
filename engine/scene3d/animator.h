#pragma once
// Animation state as named triggers: set triggers stay set until reset; every SetTrigger is recorded.
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {

class Animator : public Component {
 public:
  Animator() { _ticks = false; }
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name) { _set.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return _set.contains(name); }
  // Every trigger set so far, in order.
  const std::vector<std::string>& triggerLog() const { return _log; }

 private:
  std::set<std::string> _set;
  std::vector<std::string> _log;
};

}  // namespace eng
