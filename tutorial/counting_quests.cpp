/*
 * Measures quest progress as the net change in the player's building count since Enter. Enter
 * stores the same count as start and current value, Check refreshes the current one, and the text
 * and progress getters only read the stored pair. So they show the count of the last refresh, not
 * the live one, and a building put up and torn down again cancels out.
 */
#include "tutorial/counting_quests.h"

#include <algorithm>
#include <cstdlib>

#include "core/services/analytics_manager.h"
#include "engine/text/localization.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"

namespace {
using eng::Localization;

int MyBuildsCount() { return static_cast<int>(BuildsController::OnlyMyBuilds.Size()); }

std::string CountText(int done, int target) { return std::to_string(done) + "/" + std::to_string(target); }

// A zero target gives 0 instead of a division by zero. The result is not clamped: a change of 4
// for a target of 3 gives about 1.33, and a change of -1 gives about -0.33.
float Fraction(int change, int target) { return target == 0 ? 0.0f : static_cast<float>(change) / static_cast<float>(target); }

void SendBuildingAward() { AnalyticsManager::SendSimpleEvent("SpecialQuestAvarded"); }
}  // namespace

BuildingQuest::BuildingQuest(int targetBuildsCount, QuestType questType, bool special)
    : TargetBuilds(targetBuildsCount), Special(special) {
  ActualQuestType = questType;
}

void BuildingQuest::Award() {
  AbstractQuest::Award();
  SendBuildingAward();
}
std::string BuildingQuest::GetName() const { return Localization::Get("Quest_BuildingQuest_Label"); }
std::string BuildingQuest::GetDescription() const {
  return Localization::Get("Quest_BuildingQuest_Description", TargetBuilds);
}
std::string BuildingQuest::GetCount() const {
  return CountText(std::max(0, BuildedHouses - StartBuildedHouses), TargetBuilds);
}
void BuildingQuest::Enter() { StartBuildedHouses = BuildedHouses = MyBuildsCount(); }
bool BuildingQuest::Check() {
  // Tested before the refresh: with start 10 and target 3, the check that first counts 13 stores
  // it and returns false, and the next one returns true. From then on the stored count stays, so
  // later demolition does not undo completion.
  if (BuildedHouses - StartBuildedHouses >= TargetBuilds) return true;
  BuildedHouses = MyBuildsCount();
  return false;
}
float BuildingQuest::GetProgress() const { return Fraction(BuildedHouses - StartBuildedHouses, TargetBuilds); }

std::string DestroingQuest::GetName() const { return Localization::Get("Quest_DestroingQuest_Label"); }
std::string DestroingQuest::GetDescription() const {
  return Localization::Get("Quest_DestroingQuest_Description", TargetBuilds);
}
std::string DestroingQuest::GetCount() const {
  return CountText(std::abs(std::min(0, BuildedHouses - StartBuildedHouses)), TargetBuilds);
}
void DestroingQuest::Enter() { StartBuildedHouses = BuildedHouses = MyBuildsCount(); }
bool DestroingQuest::Check() {
  if (BuildedHouses - StartBuildedHouses <= -TargetBuilds) return true;
  BuildedHouses = MyBuildsCount();
  return false;
}
// A loss and the negated target are both negative, so the signs cancel: from 10 buildings down to
// 8 with a target of 3 gives -2 / -3, about 0.67, and GetCount shows 2/3.
float DestroingQuest::GetProgress() const { return Fraction(BuildedHouses - StartBuildedHouses, -TargetBuilds); }

void BuildingSpecQuest::Award() {
  AbstractQuest::Award();
  SendBuildingAward();
}
std::string BuildingSpecQuest::GetName() const { return Localization::Get("Quest_BuildingSpecQuest_Label"); }
std::string BuildingSpecQuest::GetDescription() const {
  const auto* type = BuildsCatalogController::AllBuilds.Find(TargetBuildId);
  return Localization::Get("Quest_BuildingSpecQuest_Description", type ? std::string(type->name.Text()) : std::string());
}
std::string BuildingSpecQuest::GetCount() const {
  return CountText(std::max(0, BuildedHouses - StartBuildedHouses), TargetBuilds);
}
void BuildingSpecQuest::Enter() { StartBuildedHouses = BuildedHouses = CurrentCount(); }
bool BuildingSpecQuest::Check() {
  if (BuildedHouses - StartBuildedHouses >= TargetBuilds) return true;
  BuildedHouses = CurrentCount();
  return false;
}
float BuildingSpecQuest::GetProgress() const { return Fraction(BuildedHouses - StartBuildedHouses, TargetBuilds); }
// Counts by type id alone, so buildings under construction or being demolished are included while
// they are in the list.
int BuildingSpecQuest::CurrentCount() const {
  return static_cast<int>(std::count_if(BuildsController::OnlyMyBuilds.begin(), BuildsController::OnlyMyBuilds.end(),
                                        [this](const auto& entry) { return entry.second.typeId.Text() == TargetBuildId; }));
}
