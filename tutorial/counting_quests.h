#pragma once
// The quests that count the player's buildings: more of them, fewer of them, or more of one building type.
// Each compares the count against the one taken when it was drawn; a change shows as completion one check
// later, and a complete quest stops counting.
#include <string>

#include "tutorial/abstract_quest.h"

class BuildingQuest : public StoredQuest<BuildingQuest> {
 public:
  BuildingQuest() { ActualQuestType = QuestType::Building; }
  BuildingQuest(int targetBuildsCount, QuestType questType, bool special);

  int TargetBuilds = 0;
  int StartBuildedHouses = 0;
  int BuildedHouses = 0;
  bool Special = false;
  TARVOSA_RECORD(RerollTimes, Awarded, Rerollable, TargetBuilds, StartBuildedHouses, BuildedHouses, Special)

  void Award() override;
  std::string GetName() const override;
  std::string GetDescription() const override;
  std::string GetCount() const override;
  void Enter() override;
  bool Check() override;
  float GetProgress() const override;
};

class DestroingQuest : public StoredQuest<DestroingQuest> {
 public:
  DestroingQuest() { ActualQuestType = QuestType::Destroing; }

  int TargetBuilds = 0;
  int StartBuildedHouses = 0;
  int BuildedHouses = 0;
  TARVOSA_RECORD(RerollTimes, Awarded, Rerollable, TargetBuilds, StartBuildedHouses, BuildedHouses)

  std::string GetName() const override;
  std::string GetDescription() const override;
  std::string GetCount() const override;
  void Enter() override;
  bool Check() override;
  float GetProgress() const override;
};

class BuildingSpecQuest : public StoredQuest<BuildingSpecQuest> {
 public:
  BuildingSpecQuest() { ActualQuestType = QuestType::BuildingSpec; }

  std::string TargetBuildId;
  int TargetBuilds = 0;
  int StartBuildedHouses = 0;
  int BuildedHouses = 0;
  TARVOSA_RECORD(RerollTimes, Awarded, Rerollable, TargetBuildId, TargetBuilds, StartBuildedHouses, BuildedHouses)

  void Award() override;
  std::string GetName() const override;
  std::string GetDescription() const override;
  std::string GetCount() const override;
  void Enter() override;
  bool Check() override;
  float GetProgress() const override;

 private:
  int CurrentCount() const;
};
