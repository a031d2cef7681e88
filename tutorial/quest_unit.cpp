/*
 * Fills a quest card from an AbstractQuest and keeps it in step with that quest. Init writes what
 * stays fixed for the quest, such as texts, icon, reward and button handlers, then calls Refresh,
 * which Update repeats for progress, count and completion. A press on the reward button goes
 * through TakeReward, which has DailyQuestController mark the quest and pays once the mark is
 * there. The card keeps a plain pointer to the quest, so Init must be called again, with null or
 * another quest, before the old one is destroyed.
 */
#include "tutorial/quest_unit.h"

#include "ambience/shared_sound_controller.h"
#include "core/account/login_controller.h"
#include "core/services/analytics_manager.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tutorial/counting_quests.h"
#include "tutorial/daily_quest_controller.h"
#include "tutorial/help_for_building_tutorial.h"
#include "tutorial/second_quest_ui.h"
#include "tutorial/tutorial_machine.h"
#include "world/dynamic_canvas_effect.h"

namespace {
using QuestType = AbstractQuest::QuestType;

void ShowAll(const std::vector<eng::Handle<eng::GameObject>>& objects, bool shown) {
  for (const auto& object : objects)
    if (object) object->SetActive(shown);
}

void ShowWidget(const eng::Handle<eng::ui::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void SetText(const eng::Handle<eng::ui::Text>& area, const std::string& text) {
  if (area) area->SetText(text);
}

// Serves both as the key the machine is asked for and as the tutorial the help button starts, so
// the two stay in agreement.
constexpr const char* kBuildingHint = "HelpForBuildingTutorial";

// The machine's building hint of that name, or none.
HelpForBuildingTutorial* BuildingHint() {
  if (!TutorialMachine::Instance) return nullptr;
  return dynamic_cast<HelpForBuildingTutorial*>(TutorialMachine::Instance->GetTutorial(kBuildingHint));
}

// Earlier listeners are dropped first because Init can run again on the same card; otherwise a
// press would also run the handlers of the previous fill.
void Bind(const eng::Handle<eng::ui::Button>& button, std::function<void()> press) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(press));
}
}  // namespace

// With null the card is left blank: layout group off, both completion lists hidden, and Refresh
// shows zero progress and an empty count. Handlers of an earlier quest stay bound but do nothing,
// as they test _quest.
void QuestUnit::Init(AbstractQuest* quest) {
  if (_vertGroup) _vertGroup->SetEnabled(false);
  ShowAll(_completeObjects, false);
  ShowAll(_uncompleteOnjects, false);
  _quest = quest;
  if (!quest) return;
  SetText(_nameTextArea, quest->GetName());
  SetText(_descriptionTextArea, quest->GetDescription());
  eng::Log::Info(quest->GetName() + " " + std::to_string(quest->RerollTimes));

  // With one free reroll, RerollTimes 0 is free and 1 or more is paid. The handler below captures
  // the result as it was when the card was filled.
  const bool paid = quest->RerollTimes >= _freeRerollsCount && quest->Rerollable;
  ShowAll(_donateRefreshes, paid);
  ShowWidget(_refreshButton, quest->Rerollable);
  Bind(_refreshButton, [this, paid] {
    // The window rebuilds its cards after a reroll and the old card lets go of its quest.
    if (!DailyQuestController::Instance || !_quest) return;
    DailyQuestController::Instance->RerollQuest(_quest);
    if (paid) LoginController::AddBalance(-_rerollPrice, {}, {});
  });

  // Fixed at fill time from the player's level. TakeReward pays this same number, so a level
  // gained while the card is open does not make the payout differ from the text.
  _reward = AbstractQuest::Reward(quest->ActualQuestType, LoginController::LoginResponse.data.level);
  Bind(_getRewardButton, [this] { TakeReward(); });

  // Hidden first, because a refilled card may still show it; the kinds below that have help switch
  // it on again.
  ShowWidget(_helpButton, false);
  std::string icon;
  switch (quest->ActualQuestType) {
    case QuestType::Building:
      icon = _building;
      SetHelpButton(kBuildingHint);
      break;
    case QuestType::Destroing: icon = _destroing; break;
    case QuestType::PerkProduce:
    case QuestType::PerkProduceSpec: icon = _perkProduce; break;
    case QuestType::PerkBuy: icon = _perkBuy; break;
    case QuestType::PerkSell: icon = _perkSell; break;
    case QuestType::AllianceCreate:
      icon = _allianceCreate;
      SetHelpButton("HelpForCreateAlliance");
      break;
    case QuestType::AllianceMineCreate:
      icon = _allianceCreate;
      SetHelpButton("HelpForCreateAllianceWithMe");
      break;
    case QuestType::BuildingSpec:
      icon = _building;
      // The help points the building hint at the quest's type, when the machine holds that hint.
      if (HelpForBuildingTutorial* hint = BuildingHint()) {
        if (auto* building = dynamic_cast<BuildingSpecQuest*>(quest)) hint->SetGoalBuild(building->TargetBuildId);
        SetHelpButton(kBuildingHint);
      }
      break;
    case QuestType::Special: break;
  }
  if (_icon) _icon->SetSprite(icon);

  SetText(_rewardTextArea, std::to_string(_reward) + "<sprite=28>");
  SetText(_getRewardTextArea, "Get " + std::to_string(_reward) + "<sprite=28>");
  Refresh();
  if (_vertGroup) _vertGroup->SetEnabled(true);
}

void QuestUnit::TakeReward() {
  DailyQuestController* keeper = DailyQuestController::Instance.get();
  // Paid once: a quest already rewarded, or not complete, pays nothing.
  if (!keeper || !_quest || _quest->Awarded || !_quest->Check()) return;
  DynamicCanvasEffect::PlayInScreenSpace("QuestComplete", _effectOrigin ? _effectOrigin->position() : eng::Vector3(),
                                         true);
  // Awarded is read back after the call and gates the payout. The guard at the top tests the same
  // flag, so a second press stops there.
  keeper->AwardQuest(_quest);
  if (!_quest->Awarded) return;
  LoginController::AddBalance(_reward, {}, {});
  AnalyticsManager::SendSimpleEvent("Quest_Done");
  SharedSoundController::Play("QuestDone");
  keeper->AddToMainQuest();
  // Comes last, after both the quest's mark and the main quest have changed.
  keeper->Save();
}

void QuestUnit::SetHelpButton(const std::string& helpTutorName) {
  ShowWidget(_helpButton, true);
  // The name is captured by copy, since the press comes long after the caller's string may be
  // gone.
  Bind(_helpButton, [helpTutorName] {
    AnalyticsManager::SendSimpleEvent(helpTutorName);
    if (TutorialMachine::Instance) TutorialMachine::Instance->SetTutorialInstantly(helpTutorName, {}, {});
    if (SecondQuestUI::Instance) MainLayerController::ShowWindow("MainHUD");
  });
}

void QuestUnit::Update() { Refresh(); }

void QuestUnit::Refresh() {
  if (_filler) _filler->SetValueWithoutNotify(_quest ? _quest->GetProgress() : 0.0f);
  SetText(_countTextArea, _quest ? _quest->GetCount() : std::string());
  if (!_quest) return;
  const bool complete = _quest->Check();
  ShowAll(_completeObjects, complete);
  ShowAll(_uncompleteOnjects, !complete);
  if (complete && _quest->Awarded) {
    ShowAll(_onAwardedEnable, true);
    ShowAll(_onAwardedDisable, false);
  }
}
