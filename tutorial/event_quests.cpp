/*
 * Supplies the texts and listeners of the event-counting quests. Each Listen ties one game event
 * to the quest's own counter and returns the call that undoes it, which the shared base stores and
 * runs on Exit. The handlers capture the quest itself, so it must stay at its address while
 * subscribed. They only count; whether the goal is reached is decided by the base when asked.
 */
#include "tutorial/event_quests.h"

#include "engine/text/localization.h"
#include "game/build_controller.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"

using eng::Localization;

std::string PerkProduceQuest::GetName() const { return Localization::Get("Quest_PerkProduceQuest_Label"); }
std::string PerkProduceQuest::GetDescription() const {
  return Localization::Get("Quest_PerkProduceQuest_Description", TargetPerks);
}
// Each event stands for one produced perk, whatever its id.
PerkProduceQuest::Unlisten PerkProduceQuest::Listen() {
  return ListenTo(BuildsController::OnPerkProduced, [this](const std::string&) { ++ActualPerks; });
}

std::string PerkBuyQuest::GetName() const { return Localization::Get("Quest_PerkBuyQuest_Label"); }
std::string PerkBuyQuest::GetDescription() const {
  return Localization::Get("Quest_PerkBuyQuest_Description", TargetBuyPerks);
}
// The event carries an amount, so one purchase of 5 moves the count by 5, not by 1.
PerkBuyQuest::Unlisten PerkBuyQuest::Listen() {
  return ListenTo(BuildController::OnPerkBuy, [this](int count) { ActualBuyPerks += count; });
}

std::string PerkSellQuest::GetName() const { return Localization::Get("Quest_PerkSellQuest_Label"); }
std::string PerkSellQuest::GetDescription() const {
  return Localization::Get("Quest_PerkSellQuest_Description", TargetSellPerks);
}
PerkSellQuest::Unlisten PerkSellQuest::Listen() {
  return ListenTo(BuildController::OnPerkSell, [this](int count) { ActualSellPerks += count; });
}

std::string AllianceCreateQuest::GetName() const { return Localization::Get("Quest_AllianceCreateQuest_Label"); }
std::string AllianceCreateQuest::GetDescription() const {
  return Localization::Get("Quest_AllianceCreateQuest_Description", TargetAlliances);
}
// Counts one per event, just as AllianceMineCreateQuest does; the two kinds differ only in the
// event they listen to.
AllianceCreateQuest::Unlisten AllianceCreateQuest::Listen() {
  return ListenTo(BuildController::OnPerkRegionConnectionResponseGetted, [this] { ++ActualAlliances; });
}

std::string AllianceMineCreateQuest::GetName() const {
  return Localization::Get("Quest_AllianceMineCreateQuest_Label");
}
std::string AllianceMineCreateQuest::GetDescription() const {
  return Localization::Get("Quest_AllianceMineCreateQuest_Description", TargetAlliances);
}
AllianceMineCreateQuest::Unlisten AllianceMineCreateQuest::Listen() {
  return ListenTo(BuildController::OnPerkMineConnectionResponseGetted, [this] { ++ActualAlliances; });
}

std::string PerkProduceSpecQuest::GetName() const { return Localization::Get("Quest_PerkProduceSpecQuest_Label"); }
std::string PerkProduceSpecQuest::GetDescription() const {
  PerksCatalogController::Perk perk;
  // An id the catalogue does not know leaves the name empty, and the description is still built.
  std::string name = PerksCatalogController::GetPerkByPerkItemId(TargetPerkId, perk) ? std::string(perk.name.Text()) : "";
  return Localization::Get("Quest_PerkProduceSpecQuest_Description", TargetPerks, name);
}
// The event names a produced instance while the target is a catalogue id, so the instance is
// looked up first to learn its perkId. An instance missing from AllPositivePerks is not counted,
// so it must be in there before the event is raised.
PerkProduceSpecQuest::Unlisten PerkProduceSpecQuest::Listen() {
  return ListenTo(BuildsController::OnPerkProduced, [this](const std::string& perkInstanceId) {
    const auto* produced = BuildsController::AllPositivePerks.Find(perkInstanceId);
    if (produced && produced->perkId.Text() == TargetPerkId) ++ActualPerks;
  });
}
