#pragma once
// The quest keeper of the scene: three daily quest slots of distinct kinds drawn by the player's level, and
// the day's main quest, kept in the preferences ("Quest", "MainQuest"). Every frame after start-up it clears
// the day's quests once the main quest is a day old, draws quests into empty slots and raises OnQuestComplete
// when a complete, unrewarded quest appears where there was none. Instance is set while it is enabled.
#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "hud/quest_keeper_access.h"
#include "tutorial/abstract_quest.h"
#include "tutorial/main_quest.h"

class DailyQuestController : public eng::Component, public QuestKeeperAccess {
 public:
  using Slots = std::vector<std::unique_ptr<AbstractQuest>>;
  // min..max-1, as eng::Random::Range.
  using RandomRange = std::function<int(int min, int max)>;
  using Clock = std::function<std::time_t()>;

  static eng::Handle<DailyQuestController> Instance;
  static constexpr int _questsCount = 3;

  // The keeper's slots (an empty slot holds none); none without a keeper.
  static Slots* GetAbstractQuests();
  // A new quest of kind with its target for level, drawing its catalogue id with random; none for Special.
  static std::unique_ptr<AbstractQuest> MakeQuest(AbstractQuest::QuestType kind, int level, const RandomRange& random);

  bool HaveCompleteQuests() const override { return _haveCompleteQuests; }

  void RerollQuest(AbstractQuest* quest) { ClearQuest(quest, false); }
  void AwardQuest(AbstractQuest* quest) { ClearQuest(quest, true); }
  void AddToMainQuest() { ++_mainQuest.QuestCount; }
  MainQuest& GetMainQuest() { return _mainQuest; }
  void SetQuestManually(std::unique_ptr<AbstractQuest> abstractQuest, size_t index);

  void ClearAllQuests();
  void Save() const;
  void Load();
  // Draws into the empty slots (giving the new quests rerolls) and tells whether a filled one is complete and
  // unrewarded.
  void CheckQuests(bool& haveCompletedQuests, int rerolls);
  // Rerolls (award false) or rewards the quest of the slot holding it; an unfinished quest that may not be
  // rerolled stays.
  void ClearQuest(AbstractQuest* quest, bool award);
  // The per-frame pass: the daily clear, else the check and the completion edge.
  void Pass();

  void SetRandom(RandomRange random) { _random = std::move(random); }
  void SetClock(Clock clock) { _clock = std::move(clock); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  AbstractQuest::QuestType DrawKind() const;
  // When the main quest was made, read again only when its date text changed (reading it asks the time zone).
  std::optional<std::time_t> MainQuestMade();

  MainQuest _mainQuest;
  std::optional<std::string> _readDate;
  std::optional<std::time_t> _madeAt;
  Slots _abstractQuests;
  bool _haveCompleteQuests = false;
  RandomRange _random;
  Clock _clock;
};
