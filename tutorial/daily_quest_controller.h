#pragma once
// The quest keeper of the scene: whether completed quests wait to be claimed, and the event of the first
// completed quest after none. Instance is set while the keeper is enabled.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "hud/quest_keeper_access.h"

class DailyQuestController : public eng::Component, public QuestKeeperAccess {
 public:
  static eng::Handle<DailyQuestController> Instance;

  bool HaveCompleteQuests() const override { return _completeQuests > 0; }
  // The quest check: how many quests are complete and not yet claimed now (negative counts as none).
  void CheckCompleteQuests(int completeQuests);

  void OnEnable() override;
  void OnDisable() override;

 private:
  int _completeQuests = 0;
};
