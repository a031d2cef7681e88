// The quest keeper: targets by level, the draw, the store on the device, the daily clear, the completion
// edge and rerolls.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/json/json_write.h"
#include "game/build_controller.h"
#include "game/builds_controller.h"
#include "tests/tutorial/quest_fixture.h"
#include "tutorial/counting_quests.h"
#include "tutorial/event_quests.h"

namespace {
using QuestType = AbstractQuest::QuestType;

// The target a quest was drawn with: its one integer field whose name starts with "Target".
int Target(const AbstractQuest& quest) {
  const eng::json::Document json = quest.ToJson();
  // The integer test passes over text fields with the same prefix, such as TargetBuildId.
  for (const auto& [key, value] : json.items())
    if (key.rfind("Target", 0) == 0 && value.is_number_integer()) return value.get<int>();
  // Matches no expected target, so a quest without one fails the comparison.
  return -1;
}

std::unique_ptr<AbstractQuest> Make(QuestType kind, int level) {
  return DailyQuestController::MakeQuest(kind, level, [](int min, int) { return min; });
}

// The "Quest" text of slots given as JSON objects.
void StoreSlots(const std::string& slots) { eng::PlayerPrefs::SetString("Quest", slots); }

class DailyQuestsTest : public test::QuestTest {};

// At these levels the perk targets are multiples of the level: 15 times it for PerkProduce, 4 for
// PerkBuy, 5 for PerkSell and PerkProduceSpec. Building and AllianceMineCreate fit a third of the
// level rounded up (4 gives 2, 7 gives 3), Destroing and AllianceCreate a quarter rounded up (7
// gives 2). BuildingSpec stays at 1.
TEST_F(DailyQuestsTest, TargetsFollowTheLevelForEveryKind) {
  struct Case {
    QuestType kind;
    int targets[5];  // at levels 1, 3, 4, 7 and 15
  } cases[] = {
      {QuestType::Building, {1, 1, 2, 3, 5}},       {QuestType::Destroing, {1, 1, 1, 2, 4}},
      {QuestType::PerkProduce, {15, 45, 60, 105, 225}}, {QuestType::PerkBuy, {4, 12, 16, 28, 60}},
      {QuestType::PerkSell, {5, 15, 20, 35, 75}},   {QuestType::AllianceCreate, {1, 1, 1, 2, 4}},
      {QuestType::AllianceMineCreate, {1, 1, 2, 3, 5}}, {QuestType::BuildingSpec, {1, 1, 1, 1, 1}},
      {QuestType::PerkProduceSpec, {5, 15, 20, 35, 75}},
  };
  const int levels[] = {1, 3, 4, 7, 15};
  for (const Case& c : cases)
    for (int i = 0; i < 5; ++i) {
      auto quest = Make(c.kind, levels[i]);
      ASSERT_TRUE(quest);
      EXPECT_EQ(quest->ActualQuestType, c.kind);
      EXPECT_EQ(Target(*quest), c.targets[i]) << AbstractQuest::TypeName(c.kind) << " at level " << levels[i];
    }
  // Special is not a kind that can be drawn, so there is no quest.
  EXPECT_FALSE(Make(QuestType::Special, 3));
}

// A drawn kind that is held or closed gives way to the next one up, and after 8 the search goes on
// at 0. At level 6 three draws of 3 give 4, 5 and 6, since 3 is closed and each pick becomes held.
// With 8 held, two draws of 8 give 0 and 1.
TEST_F(DailyQuestsTest, DrawsDistinctKindsAndSkipsBuyingBelowItsLevel) {
  struct Case {
    const char* name;
    int level;
    std::string stored;  // the "Quest" text before the keeper loads; empty for none
    // Numbers handed out in place of random ones, one for each empty slot.
    std::deque<int> draws;
    std::vector<int> kinds;
  } cases[] = {
      {"buying closed below level 7", 6, "", {3, 3, 3}, {4, 5, 6}},
      {"buying open at level 7", 7, "", {3, 3, 3}, {3, 4, 5}},
      {"kinds 0 and 1 held", 2, R"([{"ActualQuestType":0,"TargetBuilds":5},{"ActualQuestType":1,"TargetBuilds":5}])",
       {0}, {0, 1, 2}},
      {"wraps after kind 8", 2, R"([{"ActualQuestType":8,"TargetPerks":5}])", {8, 8}, {8, 0, 1}},
  };
  for (Case& c : cases) {
    // Quests stored by the case before would otherwise fill the slots.
    eng::PlayerPrefs::DeleteAll();
    SetLevel(c.level);
    if (!c.stored.empty()) StoreSlots(c.stored);
    draws = c.draws;
    DailyQuestController* keeper = MakeKeeper();
    keeper->Pass();
    std::vector<int> kinds;
    for (size_t i = 0; i < 3; ++i) kinds.push_back(KindOf(i));
    EXPECT_EQ(kinds, c.kinds) << c.name;
    eng::Destroy(keeper->gameObject());
    Frames(1);
  }
}

// One level from each band. The kind fixes the field and the level fixes the list; chance picks
// only the index in it.
TEST_F(DailyQuestsTest, OneTypeQuestsDrawFromTheListOfTheLevelBand) {
  struct Case {
    int level;
    QuestType kind;
    int count;
    const char* first;
    const char* last;
  } cases[] = {
      {4, QuestType::BuildingSpec, 6, "889b370c-ff8d-42be-b104-5a708824c2bc", "aebc1356-573d-4fe4-aa91-f8d33f203134"},
      {10, QuestType::BuildingSpec, 8, "9278e873-777e-4872-bd42-0492ae3f7d35", "08443faf-0181-4070-9b0b-d2ac3f2480cb"},
      {15, QuestType::BuildingSpec, 8, "3040ef3e-ba1e-493b-8940-fb049178d3cf", "3c71e645-386d-499f-b0ec-13e9ad66ef67"},
      {4, QuestType::PerkProduceSpec, 4, "4cc244ae-ee29-41d9-ba15-f7c543fd95d2", "78990803-ce98-48b6-8a93-fae89121d7c3"},
      {10, QuestType::PerkProduceSpec, 7, "be2cb412-e9c1-4e53-bc1c-3f2bf52fdd21", "5f964b6b-5fe2-4987-ac72-1c4ea4fe55d1"},
      {15, QuestType::PerkProduceSpec, 6, "add92f21-b56c-4b1a-a376-551e1238fc32", "4fe78021-2dad-4cd2-89a0-a7400a410fed"},
  };
  // The two kinds keep their id under different names.
  auto id = [](const AbstractQuest& quest) {
    return quest.ToJson().value(quest.ActualQuestType == QuestType::BuildingSpec ? "TargetBuildId" : "TargetPerkId", "");
  };
  for (const Case& c : cases) {
    int range = 0;
    // The upper bound is exclusive, so max - min is the length of the list and max - 1 picks its
    // last entry. Length and both ends together catch a list that was swapped or cut short.
    auto first = DailyQuestController::MakeQuest(c.kind, c.level, [&](int min, int max) { range = max - min; return min; });
    auto last = DailyQuestController::MakeQuest(c.kind, c.level, [](int, int max) { return max - 1; });
    EXPECT_EQ(range, c.count) << c.level;
    EXPECT_EQ(id(*first), c.first) << c.level;
    EXPECT_EQ(id(*last), c.last) << c.level;
  }
}

TEST_F(DailyQuestsTest, EveryKindRoundTripsThroughTheStore) {
  DailyQuestController* keeper = MakeKeeper();
  for (int kind = 0; kind < AbstractQuest::kDrawnKinds; ++kind) {
    auto quest = Make(static_cast<QuestType>(kind), 9);
    // The values differ by kind so that a field lost or mixed up in the store shows. Kinds 0 to 3
    // already cover the four combinations of the two flags: neither, both, only Rerollable, only
    // Awarded.
    quest->RerollTimes = kind;
    quest->Awarded = kind % 2 == 1;
    quest->Rerollable = kind % 3 != 0;
    // Written out before the keeper takes ownership of the quest.
    const std::string written = eng::json::Dump(quest->ToJson());
    keeper->SetQuestManually(std::move(quest), 0);
    keeper = Reload(keeper);
    // Looked up again after the reload, so the comparison is with the quest read back from the
    // store.
    ASSERT_TRUE(Slot(0)) << kind;
    EXPECT_EQ(eng::json::Dump(Slot(0)->ToJson()), written) << kind;
  }
}

// Text that is not a JSON array is thrown away whole, with a warning. Inside an array, null and
// unknown kinds are dropped without one, the rest close up, and draws fill the slots up to three:
// [null, 9, 5] becomes 5, 0, 1. A longer list is not cut.
TEST_F(DailyQuestsTest, UnreadableOrUnknownStoredSlotsAreDrawnAgain) {
  struct Case {
    const char* name;
    std::string stored;
    std::vector<int> kinds;  // after the first pass, draws of 0
    bool warned;
  } cases[] = {
      {"not JSON", "[{oops", {0, 1, 2}, true},
      {"not an array", R"({"ActualQuestType":4})", {0, 1, 2}, true},
      {"null and kind 9 dropped", R"([null,{"ActualQuestType":9},{"ActualQuestType":5,"TargetAlliances":3}])", {5, 0, 1}, false},
      {"no kind reads as 4", R"([{"TargetSellPerks":7}])", {4, 0, 1}, false},
      {"more than three kept",
       R"([{"ActualQuestType":0},{"ActualQuestType":1},{"ActualQuestType":2},{"ActualQuestType":3}])", {0, 1, 2, 3}, false},
  };
  for (Case& c : cases) {
    eng::PlayerPrefs::DeleteAll();
    StoreSlots(c.stored);
    // Starts before the keeper exists, so that a warning given while loading is caught too.
    eng::LogCapture log;
    DailyQuestController* keeper = MakeKeeper();
    keeper->Pass();
    std::vector<int> kinds;
    // Takes the real number of slots, since one case keeps four.
    for (size_t i = 0; i < DailyQuestController::GetAbstractQuests()->size(); ++i) kinds.push_back(KindOf(i));
    EXPECT_EQ(kinds, c.kinds) << c.name;
    EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "Corrupted quests, regenerate all"), c.warned) << c.name;
    eng::Destroy(keeper->gameObject());
    Frames(1);
  }
}

// The search for a free kind must end even when there is none. With all nine kinds held it comes
// round to where it began and accepts the drawn kind, though another slot has it.
TEST_F(DailyQuestsTest, ADrawWithEveryKindHeldStopsAfterOnePass) {
  std::string stored = "[";
  for (int kind = 0; kind < AbstractQuest::kDrawnKinds; ++kind)
    stored += R"({"ActualQuestType":)" + std::to_string(kind) + R"(,"TargetBuilds":5},)";
  // A second quest of kind 0, in slot 9. Rerolling it frees no kind, because slot 0 still holds
  // kind 0.
  stored += R"({"ActualQuestType":0,"TargetBuilds":5}])";
  StoreSlots(stored);
  // High enough for buying to be open, so that no kind is skipped for its level.
  SetLevel(9);
  DailyQuestController* keeper = MakeKeeper();
  keeper->Pass();
  draws = {6};
  keeper->RerollQuest(Slot(9));
  ASSERT_TRUE(Slot(9));
  EXPECT_EQ(KindOf(9), 6);
  // The quest was unfinished, so the reroll is counted.
  EXPECT_EQ(Slot(9)->RerollTimes, 1);
}

TEST_F(DailyQuestsTest, AnEventQuestCountsOnFromItsStoredCounterAfterAReload) {
  DailyQuestController* keeper = MakeKeeper();
  auto sell = std::make_unique<PerkSellQuest>();
  sell->TargetSellPerks = 10;
  keeper->SetQuestManually(std::move(sell), 0);
  // These 3 must reach the store: the quest read back starts at 3/10, and 4 more make 7/10.
  BuildController::OnPerkSell.Raise(3);
  keeper = Reload(keeper);
  EXPECT_EQ(Slot(0)->GetCount(), "3/10");
  BuildController::OnPerkSell.Raise(4);
  EXPECT_EQ(Slot(0)->GetCount(), "7/10");
  EXPECT_FLOAT_EQ(Slot(0)->GetProgress(), 0.7f);
  keeper->RerollQuest(Slot(0));  // the rerolled record no longer counts
  // A subscription left behind by the replaced quest would still react to this sale.
  BuildController::OnPerkSell.Raise(100);
  EXPECT_NE(KindOf(0), static_cast<int>(QuestType::PerkSell));
}

// Check() takes in a changed number of builds but shows completion only on the following call, so
// each change below needs two calls. The starting count matters as well: a quest measures change
// from the builds it has already seen, not from zero.
TEST_F(DailyQuestsTest, BuildingQuestsSeeTheCountChangeOneCheckLater) {
  DailyQuestController* keeper = MakeKeeper();
  keeper->SetQuestManually(std::make_unique<BuildingQuest>(2, QuestType::Building, false), 0);  // from none
  BuildsController::Build build;
  build.typeId = "farm";
  BuildsController::OnlyMyBuilds.Store("b1", build);
  auto destroying = std::make_unique<DestroingQuest>();
  destroying->TargetBuilds = 1;
  keeper->SetQuestManually(std::move(destroying), 1);  // from one; the building quest's check saw one
  BuildsController::OnlyMyBuilds.Store("b2", build);
  // Takes in the second build but still answers no.
  EXPECT_FALSE(Slot(0)->Check());
  EXPECT_TRUE(Slot(0)->Check());
  EXPECT_EQ(Slot(0)->GetCount(), "2/2");
  EXPECT_FALSE(Slot(1)->Check());  // one more: not demolished
  // Both builds go at once, which must not undo the finished building quest.
  BuildsController::OnlyMyBuilds.Clear();
  EXPECT_TRUE(Slot(0)->Check());  // complete: the counter stays
  EXPECT_EQ(Slot(0)->GetCount(), "2/2");
  EXPECT_FALSE(Slot(1)->Check());
  EXPECT_TRUE(Slot(1)->Check());
  // Two builds are gone, but the count stops at the target and does not read 2/1.
  EXPECT_EQ(Slot(1)->GetCount(), "1/1");
  EXPECT_FLOAT_EQ(Slot(1)->GetProgress(), 1.0f);
}

// The event marks the change from no finished quest to at least one, as a pass sees it. It is not
// raised per pass while a finished quest waits for its reward.
TEST_F(DailyQuestsTest, TheCompletionEdgeIsRaisedOncePerRise) {
  int raised = 0;
  auto id = DailyQuestController::OnQuestComplete.Add([&raised] { ++raised; });
  DailyQuestController* keeper = MakeKeeper();
  auto sell = std::make_unique<PerkSellQuest>();
  sell->TargetSellPerks = 2;
  keeper->SetQuestManually(std::move(sell), 0);
  auto buy = std::make_unique<PerkBuyQuest>();
  buy->TargetBuyPerks = 2;
  keeper->SetQuestManually(std::move(buy), 1);
  // Lets the keeper record that nothing is finished before the first rise.
  keeper->Pass();
  EXPECT_FALSE(keeper->HaveCompleteQuests());
  BuildController::OnPerkSell.Raise(2);
  for (int i = 0; i < 3; ++i) keeper->Pass();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(keeper->HaveCompleteQuests());
  keeper->AwardQuest(Slot(0));
  // This pass sees the state fall again. Without it the second quest would finish while the first
  // still counted, and there would be no new rise.
  keeper->Pass();
  EXPECT_FALSE(keeper->HaveCompleteQuests());
  EXPECT_TRUE(Slot(0)->Awarded);  // stays in its slot, awarded
  // More than the target of 2; an overshoot also completes the quest.
  BuildController::OnPerkBuy.Raise(5);
  keeper->Pass();
  keeper->Pass();
  EXPECT_EQ(raised, 2);
  // The handler refers to a local variable, so it must be gone before the test returns.
  DailyQuestController::OnQuestComplete.Remove(id);
}

// Three outcomes of a reroll: an unfinished quest hands its count plus one to the new quest (1
// becomes 2), a finished one starts again at 0 (here from 3), and one that is not Rerollable
// stays.
TEST_F(DailyQuestsTest, RerollsCountUnfinishedQuestsAndSpareTheTutorialsQuest) {
  DailyQuestController* keeper = MakeKeeper();
  auto sell = std::make_unique<PerkSellQuest>();
  sell->TargetSellPerks = 2;
  sell->RerollTimes = 1;
  keeper->SetQuestManually(std::move(sell), 0);
  draws = {2};
  keeper->RerollQuest(Slot(0));
  EXPECT_EQ(KindOf(0), 2);
  EXPECT_EQ(Slot(0)->RerollTimes, 2);  // saved at once: a reload keeps it
  keeper = Reload(keeper);
  EXPECT_EQ(Slot(0)->RerollTimes, 2);

  auto done = std::make_unique<PerkSellQuest>();
  done->TargetSellPerks = 1;
  done->RerollTimes = 3;
  keeper->SetQuestManually(std::move(done), 0);
  BuildController::OnPerkSell.Raise(1);
  keeper->RerollQuest(Slot(0));  // complete, without its reward
  EXPECT_EQ(Slot(0)->RerollTimes, 0);
  EXPECT_FALSE(Slot(0)->Awarded);

  auto tutorial = std::make_unique<BuildingQuest>(5, QuestType::Building, true);
  tutorial->Rerollable = false;
  keeper->SetQuestManually(std::move(tutorial), 0);
  AbstractQuest* kept = Slot(0);
  keeper->RerollQuest(kept);
  // The same pointer, so the quest was kept and not replaced by an equal one.
  EXPECT_EQ(Slot(0), kept);
  eng::LogCapture log;
  // Slot 3 lies past the end: the call logs an error and leaves the slots alone.
  keeper->SetQuestManually(std::make_unique<PerkSellQuest>(), 3);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "_abstractQuests.Count <= index"));
  EXPECT_EQ(Slot(0), kept);
}

// One slot for each outcome of the clear: 0 is finished and rewarded, 1 is unfinished with one
// reroll behind it, 2 is not Rerollable.
TEST_F(DailyQuestsTest, TheDailyClearReplacesFinishedAndRerollableQuestsOnce) {
  DailyQuestController* keeper = MakeKeeper();
  auto rewarded = std::make_unique<PerkSellQuest>();
  rewarded->TargetSellPerks = 1;
  keeper->SetQuestManually(std::move(rewarded), 0);
  BuildController::OnPerkSell.Raise(1);
  keeper->AwardQuest(Slot(0));
  auto unfinished = std::make_unique<PerkBuyQuest>();
  unfinished->TargetBuyPerks = 9;
  unfinished->RerollTimes = 1;
  keeper->SetQuestManually(std::move(unfinished), 1);
  auto tutorial = std::make_unique<BuildingQuest>(5, QuestType::Building, true);
  tutorial->Rerollable = false;
  keeper->SetQuestManually(std::move(tutorial), 2);
  AbstractQuest* kept = Slot(2);
  // Progress of the day, set so that the clear has something to wipe.
  keeper->GetMainQuest().QuestCount = 3;
  keeper->GetMainQuest().IsTaken = true;

  now = kNow + 23 * 3600;  // not yet a day
  keeper->Pass();
  EXPECT_EQ(keeper->GetMainQuest().QuestCount, 3);
  // One second more than a day after the start.
  now = kNow + 24 * 3600 + 1;
  // Two draws are enough, because slot 2 is not replaced.
  draws = {5, 6};
  eng::LogCapture log;
  keeper->Pass();
  EXPECT_EQ(log.Count("Quests reload"), 1u);
  EXPECT_EQ(KindOf(0), 5);
  EXPECT_EQ(Slot(0)->RerollTimes, 0);
  EXPECT_FALSE(Slot(0)->Awarded);
  EXPECT_EQ(KindOf(1), 6);
  // The clear counts as a reroll of an unfinished quest, so 1 becomes 2, while the finished one in
  // slot 0 starts at 0.
  EXPECT_EQ(Slot(1)->RerollTimes, 2);
  EXPECT_EQ(Slot(2), kept);
  EXPECT_EQ(keeper->GetMainQuest().QuestCount, 0);
  EXPECT_FALSE(keeper->GetMainQuest().IsTaken);
  EXPECT_EQ(keeper->GetMainQuest().Date, MainQuest::FormatDate(now));
  // The clear moved the date to the present, so a day has to go by before the next one.
  keeper->Pass();
  EXPECT_EQ(log.Count("Quests reload"), 1u);
}

TEST_F(DailyQuestsTest, TheMainQuestDateIsCultureFreeAndAnUnreadableOneClearsOnce) {
  for (std::time_t time : {kNow, kNow + 86399, std::time_t{946684800}})
    EXPECT_EQ(MainQuest::ParseDate(MainQuest::FormatDate(time)), time);
  // The length of a form such as 2026-01-01T10:00:00, with no zone or fraction.
  EXPECT_EQ(MainQuest::FormatDate(kNow).size(), 19u);
  // Parsing is strict: month 13 and 30 February are refused, not carried over, and a trailing "Z"
  // or a missing time is refused too.
  for (const char* bad : {"", "12/27/2026 4:51:03 PM", "2026-13-01T00:00:00", "2026-02-30T10:00:00",
                          "2026-01-01T10:00:00Z", "2026-01-01"})
    EXPECT_FALSE(MainQuest::ParseDate(bad)) << bad;

  eng::PlayerPrefs::SetString("MainQuest", R"({"Date":"27.12.2026 16:51:03","QuestCount":2,"IsTaken":false})");
  DailyQuestController* keeper = MakeKeeper();
  // A bad date does not spoil the load; the count is read as stored and falls to 0 only with the
  // first pass.
  EXPECT_EQ(keeper->GetMainQuest().QuestCount, 2);
  eng::LogCapture log;
  for (int i = 0; i < 3; ++i) keeper->Pass();
  // The first pass writes a readable date, so the other two find nothing to do.
  EXPECT_EQ(log.Count("quests reload"), 1u);
  EXPECT_EQ(keeper->GetMainQuest().QuestCount, 0);
  EXPECT_EQ(keeper->GetMainQuest().Date, MainQuest::FormatDate(kNow));
  // Shows that the new date also reached the store.
  keeper = Reload(keeper);
  EXPECT_EQ(keeper->GetMainQuest().Date, MainQuest::FormatDate(kNow));
}

// The date is a plain field that others may set, so a pass must go by its present text and not by
// a value parsed earlier.
TEST_F(DailyQuestsTest, AMainQuestDateWrittenAnewIsReadAnewByTheNextPass) {
  DailyQuestController* keeper = MakeKeeper();
  eng::LogCapture log;
  keeper->Pass();
  EXPECT_EQ(log.Count("Quests reload"), 0u);
  // Two days older than the clock: the next pass clears the day's quests.
  keeper->GetMainQuest().Date = MainQuest::FormatDate(kNow - 2 * 86400);
  keeper->Pass();
  EXPECT_EQ(log.Count("Quests reload"), 1u);
  EXPECT_EQ(keeper->GetMainQuest().Date, MainQuest::FormatDate(kNow));
  keeper->GetMainQuest().Date = "not a date";
  keeper->Pass();
  // The two messages differ in their first letter: "quests reload" goes with an unreadable date,
  // "Quests reload" with a day gone by. The counts tell them apart.
  EXPECT_EQ(log.Count("quests reload"), 1u);
  EXPECT_EQ(keeper->GetMainQuest().Date, MainQuest::FormatDate(kNow));
  // Both counts stay at 1, since the date was put right by the pass before.
  keeper->Pass();
  EXPECT_EQ(log.Count("Quests reload"), 1u);
  EXPECT_EQ(log.Count("quests reload"), 1u);
}

}  // namespace
