#pragma once
// The walk the two alliance hints share: a fresh search for a building whose first need could get a (better)
// supplier, then the pointer hand on a long press of that building, the building panel's need area, the need
// panel's best supplier row and the link dialog's create button. Pressing it ends the hint as done; leaving
// the path ends it as failed. The poll's search runs in the background, one at a time.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/task.h"
#include "game/build_controller.h"
#include "tutorial/walking_hint_unit.h"

class AllianceHintTutorial : public WalkingHintUnit {
 public:
  static constexpr float kQueryPause = 1;  // seconds between two offer queries of a search
  static constexpr float kStepPause = 1;   // seconds after the windows changed on the way

  int _priority = 10;
  float _calmTime = 10;  // seconds the open windows must have stayed as they are

  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  bool IsSearching() const { return _searchProcess.IsRunning(); }
  // The buildings the last search found, in finding order.
  virtual const std::vector<std::string>& FoundBuilds() const = 0;
  // Clears the found list and asks for the offers of each candidate in turn; stopAtFirstFind ends it at the
  // first building found where the unit allows it. A query refused, lost or not answered within the reply
  // timeout finds nothing.
  virtual eng::Task Search(bool stopAtFirstFind) = 0;

 protected:
  // The main HUD alone and unchanged for _calmTime.
  bool CalmHud() const;
  // True with buildings found; otherwise starts the background search when none runs.
  bool FoundOrSearch();
  // The supplier rows the need panel's hand may go to: own buildings', other players'.
  virtual std::pair<bool, bool> RowKinds() const = 0;
  // The offers for a catalogue perk in the player's region; none when the query failed or timed out.
  static eng::Task QueryOffers(std::string perkId, std::string buildId,
                               std::shared_ptr<std::vector<BuildController::Connection>> offers);

  eng::Task Walk() override;

 private:
  eng::TaskHandle _searchProcess;
};
