/*
 * Shows the progress of the main quest and pays out its reward. Update() copies the keeper's
 * record to the stars, button, dimmer and slider on each frame, so no other code has to announce a
 * change. TakeReward() marks the record and pays, and the next Update() shows the result.
 */
#include "tutorial/quest_main_unit.h"

#include <cmath>
#include <string>

#include "ambience/shared_sound_controller.h"
#include "core/account/login_controller.h"
#include "core/util/symbols.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/text/localization.h"
#include "engine/text/string_format.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tutorial/daily_quest_controller.h"
#include "world/dynamic_canvas_effect.h"

namespace {
void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void QuestMainUnit::Start() {
  if (_buttonText)
    _buttonText->SetText(eng::Format("{0} {1}{2}", eng::Localization::Get("QuestUI_GetRevardLabel"), MainQuest::kReward,
                                     Symbols::Get(Symbols::SymbolType::tarv, _buttonText->color())));
  if (!_getRewardButton) return;
  // Listeners are cleared first, so the button ends up with this one alone.
  _getRewardButton->onClick.RemoveAllListeners();
  _getRewardButton->onClick.AddListener([this] { TakeReward(); });
}

void QuestMainUnit::TakeReward() {
  DailyQuestController* keeper = DailyQuestController::Instance.get();
  // Paid once a day: only three rewarded quests open it, and only until it is taken.
  if (!keeper) return;
  MainQuest& quest = keeper->GetMainQuest();
  // This limit must match the one that shows the button in Update(), or a visible button would do
  // nothing.
  if (quest.IsTaken || quest.QuestCount <= 2) return;
  // The mark is set and saved before the money is added, so a second tap finds the reward already
  // taken.
  quest.IsTaken = true;
  keeper->Save();
  LoginController::AddBalance(MainQuest::kReward, {}, {});
  DynamicCanvasEffect::PlayInScreenSpace("AllQuestsComplete", _effectOrigin ? _effectOrigin->position() : eng::Vector3(),
                                         true);
  SharedSoundController::Play("QuestDone");
}

void QuestMainUnit::Update() {
  DailyQuestController* keeper = DailyQuestController::Instance.get();
  if (!keeper) return;
  _mainQuest = &keeper->GetMainQuest();
  const int count = _mainQuest->QuestCount;
  Show(_goalOneStarGO, count > 0);
  Show(_goalSecondStarGO, count > 1);
  Show(_goalThirdStarGO, count > 2);
  // The button stays active after the reward is taken. The dimmer then marks it as done, and
  // TakeReward() refuses further taps.
  if (_getRewardButton) _getRewardButton->gameObject()->SetActive(count > 2);
  Show(_completeDimmer, _mainQuest->IsTaken);
  // The slider counts from zero, so one, two and three rewarded quests give 0, 1 and 2. Setting it
  // without notifying keeps its change listeners quiet.
  if (_slider) _slider->SetValueWithoutNotify(std::round(static_cast<float>(count - 1)));
}
