#pragma once
// What the main HUD asks of the quest keeper above it: whether completed quests wait to be claimed, and the
// event of the first completed quest after none, which the keeper raises. The keeper installs itself while
// it is enabled; with none installed no quest waits.
#include "engine/core/event.h"
#include "engine/core/installable.h"

class QuestKeeperAccess : public eng::Installable<QuestKeeperAccess> {
 public:
  static inline eng::Event<> OnQuestComplete;

  // At least one quest is complete and not yet claimed.
  virtual bool HaveCompleteQuests() const = 0;

 protected:
  ~QuestKeeperAccess() = default;
};
