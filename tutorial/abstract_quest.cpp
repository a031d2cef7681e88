/*
 * Marks a quest as awarded and reports it to analytics, and maps each quest kind to its text name
 * and its reward. The name and reward lookups are static and depend on their arguments alone, so
 * they work without a quest record.
 */
#include "tutorial/abstract_quest.h"

#include "core/services/analytics_manager.h"

void AbstractQuest::Award() {
  Awarded = true;
  AnalyticsManager::SendSimpleEvent("QuestAvarded", "QuestType", TypeName(ActualQuestType));
}

// These strings are also what Award sends as the event's QuestType, so changing one changes the
// reported value.
std::string AbstractQuest::TypeName(QuestType type) {
  switch (type) {
    case QuestType::Building: return "Building";
    case QuestType::Destroing: return "Destroing";
    case QuestType::PerkProduce: return "PerkProduce";
    case QuestType::PerkBuy: return "PerkBuy";
    case QuestType::PerkSell: return "PerkSell";
    case QuestType::AllianceCreate: return "AllianceCreate";
    case QuestType::AllianceMineCreate: return "AllianceMineCreate";
    case QuestType::BuildingSpec: return "BuildingSpec";
    case QuestType::PerkProduceSpec: return "PerkProduceSpec";
    case QuestType::Special: break;
  }
  return "Special";
}

int AbstractQuest::Reward(QuestType type, int level) {
  int base = 0;
  switch (type) {
    case QuestType::Building: base = 2000; break;
    case QuestType::Destroing: base = 1500; break;
    case QuestType::PerkProduce: base = 1000; break;
    case QuestType::PerkBuy: base = 750; break;
    case QuestType::PerkSell: base = 500; break;
    case QuestType::AllianceCreate: base = 4500; break;
    case QuestType::AllianceMineCreate: base = 2500; break;
    // Shares the header's constant, which must stay the highest base for its bound to hold.
    case QuestType::BuildingSpec: base = kLargestBaseReward; break;
    case QuestType::PerkProduceSpec: base = kLargestBaseReward; break;
    case QuestType::Special: break;
  }
  // PerkBuy at level 4 gives 750 * 4 = 3000; Special keeps base 0 and gives 0 at every level.
  return base * level;
}
