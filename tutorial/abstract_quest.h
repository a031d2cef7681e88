#pragma once
// A daily quest record: its kind, the rerolls before it was drawn, whether its reward was taken and whether it
// may be rerolled. One class per kind derives from it; the records are kept as JSON on the device.
#include <string>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/json/record.h"

class AbstractQuest {
 public:
  enum class QuestType : int {
    Building = 0,
    Destroing = 1,
    PerkProduce = 2,
    PerkBuy = 3,
    PerkSell = 4,
    AllianceCreate = 5,
    AllianceMineCreate = 6,
    BuildingSpec = 7,
    PerkProduceSpec = 8,
    Special = 9,
  };
  static constexpr int kDrawnKinds = 9;  // kinds 0..8 have records; Special is never drawn

  AbstractQuest() = default;
  AbstractQuest(const AbstractQuest&) = default;
  AbstractQuest& operator=(const AbstractQuest&) = default;
  virtual ~AbstractQuest() = default;

  QuestType ActualQuestType = QuestType::PerkSell;
  int RerollTimes = 0;
  bool Awarded = false;
  bool Rerollable = true;

  virtual void Award();
  virtual std::string GetName() const { return "AbstractName"; }
  virtual std::string GetDescription() const { return "AbstractDescription"; }
  virtual std::string GetCount() const { return {}; }
  virtual void Enter() {}
  virtual bool Check() { return true; }
  virtual void Exit() {}
  virtual void Subscribe() {}
  virtual float GetProgress() const { return 0; }

  // The record as its JSON object (the kind as its number).
  virtual eng::json::Document ToJson() const = 0;
  // Reads the kind's own fields and the shared ones from a JSON object; absent keys keep their defaults.
  virtual void FromJson(const eng::json::Document& json) = 0;

  // The kind's name as text ("PerkSell"), "Special" for anything else.
  static std::string TypeName(QuestType type);
  // The reward in tarvs at level: the kind's base amount times the level, 0 for kinds without one.
  static int Reward(QuestType type, int level);
  // The largest base amount of any kind, so level times it bounds every daily reward.
  static constexpr int kLargestBaseReward = 5000;
};

// Reads and writes the record's fields declared with TARVOSA_RECORD, with the kind's number beside them.
template <class Derived>
class StoredQuest : public AbstractQuest {
 public:
  eng::json::Document ToJson() const override;
  void FromJson(const eng::json::Document& json) override;
};

template <class Derived>
eng::json::Document StoredQuest<Derived>::ToJson() const {
  eng::json::Document json = eng::json::ToJson(static_cast<const Derived&>(*this));
  json["ActualQuestType"] = static_cast<int>(ActualQuestType);
  return json;
}

template <class Derived>
void StoredQuest<Derived>::FromJson(const eng::json::Document& json) {
  eng::json::ReadDocument(json, static_cast<Derived&>(*this));
}
