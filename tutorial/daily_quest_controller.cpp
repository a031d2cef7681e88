/*
 * Keeps a fixed set of quest slots filled, tracked and stored, next to a main quest whose date
 * decides when the set is renewed. OnEnable loads the records and publishes the controller; Update
 * then runs Pass each frame once the network is initialised. Pass either clears a stale set or
 * calls CheckQuests, which draws quests into empty slots and reports finished ones. Rerolls,
 * awards and manual replacement go through CheckQuests as well and end in Save.
 */
#include "tutorial/daily_quest_controller.h"

#include <cmath>
#include <string>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/util/permissions.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/math/random.h"
#include "engine/prefs/player_prefs.h"
#include "tutorial/counting_quests.h"
#include "tutorial/event_quests.h"
#include "tutorial/quest_lists.h"
#include "tutorial/second_quest_ui.h"

namespace {
using QuestType = AbstractQuest::QuestType;

constexpr const char* kQuestKey = "Quest";
constexpr const char* kMainQuestKey = "MainQuest";

// Rounds up so that a positive level never yields a target of zero: a third of level 1 gives 1, a
// third of level 7 gives 3.
int Up(float target) { return static_cast<int>(std::ceil(target)); }

// The upper bound of random is exclusive, which keeps the index inside the list; the list must not
// be empty. The result refers into the list, so a caller with a temporary list has to copy it
// within the same statement, as MakeQuest does.
const std::string& Pick(const std::vector<std::string>& list, const DailyQuestController::RandomRange& random) {
  return list[static_cast<size_t>(random(0, static_cast<int>(list.size())))];
}

// The record of kind, or none for kinds without one.
std::unique_ptr<AbstractQuest> Blank(int kind) {
  switch (static_cast<QuestType>(kind)) {
    case QuestType::Building: return std::make_unique<BuildingQuest>();
    case QuestType::Destroing: return std::make_unique<DestroingQuest>();
    case QuestType::PerkProduce: return std::make_unique<PerkProduceQuest>();
    case QuestType::PerkBuy: return std::make_unique<PerkBuyQuest>();
    case QuestType::PerkSell: return std::make_unique<PerkSellQuest>();
    case QuestType::AllianceCreate: return std::make_unique<AllianceCreateQuest>();
    case QuestType::AllianceMineCreate: return std::make_unique<AllianceMineCreateQuest>();
    case QuestType::BuildingSpec: return std::make_unique<BuildingSpecQuest>();
    case QuestType::PerkProduceSpec: return std::make_unique<PerkProduceSpecQuest>();
    case QuestType::Special: break;
  }
  // A stored number outside the enum matches no case and also ends here, which lets Load skip the
  // record.
  return nullptr;
}

std::time_t SystemNow() { return std::time(nullptr); }
}  // namespace

eng::Handle<DailyQuestController> DailyQuestController::Instance;

DailyQuestController::Slots* DailyQuestController::GetAbstractQuests() {
  if (!Instance) {
    eng::Log::Error("DailyQuestController.Instance is not exist");
    return nullptr;
  }
  return &Instance->_abstractQuests;
}

// Sets the goal only; the caller starts the quest with Enter. Each kind below kDrawnKinds needs a
// case here, because CheckQuests uses the result without a null test. At level 10, Building gets
// 4, Destroing 3, PerkProduce 150 and PerkBuy 40.
std::unique_ptr<AbstractQuest> DailyQuestController::MakeQuest(QuestType kind, int level, const RandomRange& random) {
  const float l = static_cast<float>(level);
  switch (kind) {
    case QuestType::Building: return std::make_unique<BuildingQuest>(Up(l / 3.0f), QuestType::Building, false);
    case QuestType::Destroing: {
      auto quest = std::make_unique<DestroingQuest>();
      quest->TargetBuilds = Up(l * 0.25f);
      return quest;
    }
    case QuestType::PerkProduce: {
      auto quest = std::make_unique<PerkProduceQuest>();
      quest->TargetPerks = Up(l * 15.0f);
      return quest;
    }
    case QuestType::PerkBuy: {
      auto quest = std::make_unique<PerkBuyQuest>();
      quest->TargetBuyPerks = Up(l * 4.0f);
      return quest;
    }
    case QuestType::PerkSell: {
      auto quest = std::make_unique<PerkSellQuest>();
      quest->TargetSellPerks = Up(l * 5.0f);
      return quest;
    }
    case QuestType::AllianceCreate: {
      auto quest = std::make_unique<AllianceCreateQuest>();
      quest->TargetAlliances = Up(l * 0.25f);
      return quest;
    }
    case QuestType::AllianceMineCreate: {
      auto quest = std::make_unique<AllianceMineCreateQuest>();
      quest->TargetAlliances = Up(l / 3.0f);
      return quest;
    }
    case QuestType::BuildingSpec: {
      auto quest = std::make_unique<BuildingSpecQuest>();
      quest->TargetBuildId = Pick(quest_lists::BuildingTypes(level), random);
      quest->TargetBuilds = 1;
      return quest;
    }
    case QuestType::PerkProduceSpec: {
      auto quest = std::make_unique<PerkProduceSpecQuest>();
      quest->TargetPerkId = Pick(quest_lists::Perks(level), random);
      quest->TargetPerks = Up(l * 5.0f);
      return quest;
    }
    case QuestType::Special: break;
  }
  return nullptr;
}

// Passing null empties the slot, and CheckQuests then draws a new quest into it at once. The old
// quest has to leave through Exit before it is destroyed.
void DailyQuestController::SetQuestManually(std::unique_ptr<AbstractQuest> abstractQuest, size_t index) {
  if (index >= _abstractQuests.size()) {
    eng::Log::Error("_abstractQuests.Count <= index");
    return;
  }
  if (_abstractQuests[index]) _abstractQuests[index]->Exit();
  _abstractQuests[index] = std::move(abstractQuest);
  if (_abstractQuests[index]) _abstractQuests[index]->Enter();
  bool have = false;
  CheckQuests(have, 0);
  // The open window's card of the slot showed the record just replaced.
  if (SecondQuestUI::Instance) SecondQuestUI::Instance->Init();
  Save();
}

// Each slot is refilled before the next one is cleared, so a new kind is drawn against the quests
// the other slots still hold. An unfinished quest with Rerollable off stays.
void DailyQuestController::ClearAllQuests() {
  for (size_t i = 0; i < _abstractQuests.size(); ++i)
    if (_abstractQuests[i]) ClearQuest(_abstractQuests[i].get(), false);
  _mainQuest = MainQuest::MadeAt(_clock());
  Save();
}

void DailyQuestController::Save() const {
  eng::json::Document slots = eng::json::Document::array();
  for (const auto& quest : _abstractQuests) slots.push_back(quest ? quest->ToJson() : eng::json::Document());
  eng::PlayerPrefs::SetString(kQuestKey, eng::json::Dump(slots));
  eng::PlayerPrefs::SetString(kMainQuestKey, eng::json::Write(_mainQuest));
  eng::PlayerPrefs::Save();
}

void DailyQuestController::Load() {
  _mainQuest = MainQuest::MadeAt(_clock());
  if (eng::PlayerPrefs::HasKey(kMainQuestKey)) {
    // Reading into a separate object keeps a failed read from leaving half-filled values in
    // _mainQuest.
    MainQuest stored;
    if (eng::json::Read(eng::PlayerPrefs::GetString(kMainQuestKey), stored))
      _mainQuest = stored;
    else
      eng::Log::Warning("Corrupted main quest, a new one starts now");
  }
  _abstractQuests.clear();
  if (eng::PlayerPrefs::HasKey(kQuestKey)) {
    std::optional<eng::json::Document> parsed = eng::json::Parse(eng::PlayerPrefs::GetString(kQuestKey));
    if (!parsed || !parsed->is_array()) {
      eng::Log::Warning("Corrupted quests, regenerate all");
      parsed = eng::json::Document::array();
    }
    for (const eng::json::Document& element : *parsed) {
      // Empty slots are dropped here and padded at the end, so quest, gap, quest comes back as
      // quest, quest, empty.
      if (!element.is_object()) continue;
      int kind = static_cast<int>(QuestType::PerkSell);
      auto type = element.find("ActualQuestType");
      if (type != element.end() && type->is_number_integer()) kind = type->get<int>();
      std::unique_ptr<AbstractQuest> quest = Blank(kind);
      if (!quest) continue;
      quest->FromJson(element);
      _abstractQuests.push_back(std::move(quest));
    }
  }
  while (_abstractQuests.size() < static_cast<size_t>(_questsCount)) _abstractQuests.emplace_back();
  // Subscribe keeps the loaded count, whereas Enter would set an event quest back to zero.
  for (const auto& quest : _abstractQuests)
    if (quest) quest->Subscribe();
}

// Starts at a random kind and steps forward, wrapping after the last, until it meets one that no
// slot holds and the permissions allow. With kinds 2 and 3 held and 4 free, a draw of 2 ends at 4.
QuestType DailyQuestController::DrawKind() const {
  int kind = _random(0, AbstractQuest::kDrawnKinds);
  const bool buyProducts = Permissions::HavePermission(PermissionType::BuyProducts);
  // One pass over the kinds at most: with every kind taken the draw stays where it began.
  for (int tried = 0; tried < AbstractQuest::kDrawnKinds; ++tried) {
    bool taken = kind == static_cast<int>(QuestType::PerkBuy) && !buyProducts;
    for (const auto& quest : _abstractQuests)
      if (quest && static_cast<int>(quest->ActualQuestType) == kind) taken = true;
    if (!taken) break;
    kind = (kind + 1) % AbstractQuest::kDrawnKinds;
  }
  return static_cast<QuestType>(kind);
}

void DailyQuestController::CheckQuests(bool& haveCompletedQuests, int rerolls) {
  haveCompletedQuests = false;
  bool created = false;
  for (auto& slot : _abstractQuests) {
    if (!slot) {
      slot = MakeQuest(DrawKind(), LoginController::LoginResponse.data.level, _random);
      slot->RerollTimes = rerolls;
      slot->Enter();
      eng::Log::Info("QuestGet!!!");
      created = true;
    } else if (slot->Check() && !slot->Awarded) {
      haveCompletedQuests = true;
    }
  }
  if (created && SecondQuestUI::Instance) SecondQuestUI::Instance->Init();
}

void DailyQuestController::ClearQuest(AbstractQuest* quest, bool award) {
  for (auto& slot : _abstractQuests) {
    if (!quest || slot.get() != quest) continue;
    const bool complete = quest->Check();
    // Computed before the slot is reset, since quest dangles afterwards. A finished quest starts
    // the count afresh; rerolling an unfinished one with RerollTimes 2 hands 3 to its successor.
    const int rerolls = complete ? 0 : quest->RerollTimes + 1;
    if (!complete && !quest->Rerollable) return;
    quest->Exit();
    bool have = false;
    if (award) {
      quest->Award();
      CheckQuests(have, rerolls);
    } else {
      slot.reset();
      eng::Log::Info("QuestKilled!!!");
      CheckQuests(have, rerolls);
    }
    Save();
    return;
  }
}

std::optional<std::time_t> DailyQuestController::MainQuestMade() {
  // The optional starts empty and so differs from any text, which forces the first parse. A failed
  // parse is cached too.
  if (_readDate != _mainQuest.Date) {
    _madeAt = MainQuest::ParseDate(_mainQuest.Date);
    _readDate = _mainQuest.Date;
  }
  return _madeAt;
}

void DailyQuestController::Pass() {
  std::optional<std::time_t> made = MainQuestMade();
  const std::time_t now = _clock();
  if (!made) {
    eng::Log::Warning("Unreadable main quest date \"" + _mainQuest.Date + "\", quests reload");
    ClearAllQuests();
    return;
  }
  // The delay is in days and the comparison strict: with a delay of 1, a quest made at second 0 is
  // kept at 86400 and cleared at 86401.
  if (static_cast<double>(*made) + Permissions::QuestReloadDelay * 86400.0 < static_cast<double>(now)) {
    eng::Log::Info("Quests reload");
    ClearAllQuests();
    return;
  }
  bool have = false;
  CheckQuests(have, 0);
  // Fires on the change from no finished quest to some; a second one finishing while the first is
  // unrewarded raises nothing. Saving first stores the progress before listeners run.
  if (have && !_haveCompleteQuests) {
    Save();
    OnQuestComplete.Raise();
    eng::Log::Info("Some quest completed");
  }
  _haveCompleteQuests = have;
}

void DailyQuestController::Update() {
  if (NetworkController::IsAlreadyInit()) Pass();
}

void DailyQuestController::OnEnable() {
  // Sources set before enabling are kept. The clock must exist before Load, which uses it to date
  // a new main quest.
  if (!_random) _random = [](int min, int max) { return eng::Random::Range(min, max); };
  if (!_clock) _clock = SystemNow;
  _abstractQuests.clear();
  Load();
  Instance = this;
  Install(this);
}

void DailyQuestController::OnDisable() {
  Save();
  // Another controller may have registered meanwhile, so only this one's own registrations are
  // withdrawn.
  if (Instance.get() == this) Instance = nullptr;
  if (Installed() == this) Install(nullptr);
}
