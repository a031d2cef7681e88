#include "tutorial/daily_quest_controller.h"

#include <algorithm>

eng::Handle<DailyQuestController> DailyQuestController::Instance;

void DailyQuestController::CheckCompleteQuests(int completeQuests) {
  const bool hadNone = _completeQuests == 0;
  _completeQuests = std::max(0, completeQuests);
  if (hadNone && _completeQuests > 0) OnQuestComplete.Raise();
}

void DailyQuestController::OnEnable() {
  Instance = this;
  Install(this);
}

void DailyQuestController::OnDisable() {
  if (Instance.get() == this) Instance = nullptr;
  if (Installed() == this) Install(nullptr);
}
