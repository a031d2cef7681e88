/*
 * Counts game events towards a target through a base template that holds the listening logic once
 * for each kind. A derived quest supplies its counters and a Listen method; the base reaches them
 * by a static cast, without virtual calls. Enter starts from zero and Subscribe resumes from the
 * loaded count, both leaving at most one listener attached. Exit, also run on destruction,
 * detaches it.
 */
#pragma once
// The quests that count game events from the moment they are drawn: produced perks (of any or of one perk),
// bought and sold perks, and alliances with other players' or own buildings. The counter is stored with
// the record, so a reloaded quest counts on from it.
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "tutorial/abstract_quest.h"

// Check, count text, progress and the listener shared by the event kinds; Derived names its two counters
// (Target(), Actual()) and listens with Listen().
template <class Derived>
class EventQuest : public StoredQuest<Derived> {
 public:
  EventQuest() = default;
  // Copies the record but leaves _unlisten empty. Sharing it would let the copy's Exit remove the
  // original's listener.
  EventQuest(const EventQuest& other) : StoredQuest<Derived>(other) {}
  // The target keeps its own listener, if it has one, and goes on counting from the assigned
  // values.
  EventQuest& operator=(const EventQuest& other) {
    StoredQuest<Derived>::operator=(other);
    return *this;
  }
  // The handler holds a pointer to this quest, so it has to be removed before the object is gone.
  // Inside a destructor the call resolves to this class's Exit.
  ~EventQuest() override { Exit(); }

  // The count is not capped at the target: bulk events can take 38 of 40 to 43, shown as 43/40.
  std::string GetCount() const override { return std::to_string(Actual()) + "/" + std::to_string(Target()); }
  bool Check() override { return Actual() >= Target(); }
  // The zero test avoids a division by zero. The result can exceed 1 when events arrive past the
  // target.
  float GetProgress() const override {
    return Target() == 0 ? 0.0f : static_cast<float>(Actual()) / static_cast<float>(Target());
  }
  void Enter() override {
    self().ActualCount() = 0;
    Subscribe();
  }
  // Detaching first makes a repeated call harmless; two attached listeners would count each event
  // twice.
  void Subscribe() override {
    Exit();
    _unlisten = self().Listen();
  }
  // Clearing the function after the call lets Exit run again without removing the same id twice.
  void Exit() override {
    if (_unlisten) _unlisten();
    _unlisten = nullptr;
  }

 protected:
  // Adds the kind's listener; the returned call removes it.
  using Unlisten = std::function<void()>;
  // The returned call keeps a reference to the event, so the event must outlive the subscription.
  // The id is what identifies the handler for removal.
  template <class... Args, class Fn>
  static Unlisten ListenTo(eng::Event<Args...>& event, Fn fn) {
    eng::ListenerId id = event.Add(std::move(fn));
    return [&event, id] { event.Remove(id); };
  }

 private:
  // Valid only if Derived is the very class that inherits EventQuest<Derived>.
  Derived& self() { return static_cast<Derived&>(*this); }
  const Derived& self() const { return static_cast<const Derived&>(*this); }
  int Target() const { return self().TargetCount(); }
  int Actual() const { return self().ActualCountValue(); }

  Unlisten _unlisten;  // not copied: a copy listens only once subscribed itself
};

// Defines the accessors the base calls through self(), so each kind can keep its own field names.
// ActualCount returns a reference because Enter resets the field through it.
#define TARVOSA_EVENT_QUEST_COUNTERS(target, actual)       \
  int TargetCount() const { return target; }               \
  int ActualCountValue() const { return actual; }          \
  int& ActualCount() { return actual; }

class PerkProduceQuest : public EventQuest<PerkProduceQuest> {
 public:
  // The kind set here is what DrawKind compares to keep the slots distinct.
  PerkProduceQuest() { ActualQuestType = QuestType::PerkProduce; }
  int TargetPerks = 0;
  int ActualPerks = 0;
  // The actual count belongs in the record along with the target; without it a reloaded quest
  // would start over.
  TARVOSA_RECORD(RerollTimes, Awarded, Rerollable, TargetPerks, ActualPerks)
  TARVOSA_EVENT_QUEST_COUNTERS(TargetPerks, ActualPerks)
  std::string GetName() const override;
  std::string GetDescription() const override;
  Unlisten Listen();
};

class PerkBuyQuest : public EventQuest<PerkBuyQuest> {
 public:
  PerkBuyQuest() { ActualQuestType = QuestType::PerkBuy; }
  int TargetBuyPerks = 0;
  int ActualBuyPerks = 0;
  TARVOSA_RECORD(RerollTimes, Awarded, Rerollable, TargetBuyPerks, ActualBuyPerks)
  TARVOSA_EVENT_QUEST_COUNTERS(TargetBuyPerks, ActualBuyPerks)
  std::string GetName() const override;
  std::string GetDescription() const override;
  Unlisten Listen();
};

class PerkSellQuest : public EventQuest<PerkSellQuest> {
 public:
  PerkSellQuest() { ActualQuestType = QuestType::PerkSell; }
  int TargetSellPerks = 0;
  int ActualSellPerks = 0;
  TARVOSA_RECORD(RerollTimes, Awarded, Rerollable, TargetSellPerks, ActualSellPerks)
  TARVOSA_EVENT_QUEST_COUNTERS(TargetSellPerks, ActualSellPerks)
  std::string GetName() const override;
  std::string GetDescription() const override;
  Unlisten Listen();
};

class AllianceCreateQuest : public EventQuest<AllianceCreateQuest> {
 public:
  AllianceCreateQuest() { ActualQuestType = QuestType::AllianceCreate; }
  int TargetAlliances = 0;
  int ActualAlliances = 0;
  TARVOSA_RECORD(RerollTimes, Awarded, Rerollable, TargetAlliances, ActualAlliances)
  TARVOSA_EVENT_QUEST_COUNTERS(TargetAlliances, ActualAlliances)
  std::string GetName() const override;
  std::string GetDescription() const override;
  Unlisten Listen();
};

class AllianceMineCreateQuest : public EventQuest<AllianceMineCreateQuest> {
 public:
  AllianceMineCreateQuest() { ActualQuestType = QuestType::AllianceMineCreate; }
  int TargetAlliances = 0;
  int ActualAlliances = 0;
  TARVOSA_RECORD(RerollTimes, Awarded, Rerollable, TargetAlliances, ActualAlliances)
  TARVOSA_EVENT_QUEST_COUNTERS(TargetAlliances, ActualAlliances)
  std::string GetName() const override;
  std::string GetDescription() const override;
  Unlisten Listen();
};

class PerkProduceSpecQuest : public EventQuest<PerkProduceSpecQuest> {
 public:
  PerkProduceSpecQuest() { ActualQuestType = QuestType::PerkProduceSpec; }
  // A catalogue id, not the id of a produced instance; Listen translates between the two.
  std::string TargetPerkId;
  int TargetPerks = 0;
  int ActualPerks = 0;
  TARVOSA_RECORD(RerollTimes, Awarded, Rerollable, TargetPerkId, TargetPerks, ActualPerks)
  TARVOSA_EVENT_QUEST_COUNTERS(TargetPerks, ActualPerks)
  std::string GetName() const override;
  std::string GetDescription() const override;
  Unlisten Listen();
};
