#pragma once
// The hint for an own building whose first need has no supplier although some supplier offers it; the quest
// cards start it by name for links with other players' buildings or with the player's own.
#include <string>
#include <vector>

#include "tutorial/alliance_hint_tutorial.h"

class CreateAllianceTutorial : public AllianceHintTutorial {
 public:
  bool _startByItself = true;         // the machine's poll may start it
  bool _onlyGoods = false;            // only offers rated above 1 count
  bool _containsPlayer = true;        // offers from the player's own buildings count
  bool _containsOtherPlayers = true;  // offers from other players' buildings count

  int GetPriority() override { return _startByItself ? _priority : 0; }
  bool CanStart() override;
  const std::vector<std::string>& FoundBuilds() const override { return _noAllianceBuilds; }
  // Always the full search: it has no early end.
  eng::Task Search(bool stopAtFirstFind) override;

 protected:
  std::pair<bool, bool> RowKinds() const override { return {_containsPlayer, _containsOtherPlayers}; }

 private:
  bool Counts(const BuildController::Connection& offer, const std::string& buildId) const;

  std::vector<std::string> _noAllianceBuilds;
};
