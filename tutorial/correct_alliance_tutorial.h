#pragma once
// The hint for an own building whose first need could get a better supplier than the one it has (or any,
// without one).
#include <string>
#include <vector>

#include "tutorial/alliance_hint_tutorial.h"

class CorrectAllianceTutorial : public AllianceHintTutorial {
 public:
  int GetPriority() override { return _priority; }
  bool CanStart() override;
  const std::vector<std::string>& FoundBuilds() const override { return _badAllianceBuilds; }
  eng::Task Search(bool stopAtFirstFind) override;

 protected:
  std::pair<bool, bool> RowKinds() const override { return {true, true}; }

 private:
  std::vector<std::string> _badAllianceBuilds;
};
