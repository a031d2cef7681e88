/*
 * Shows one card per filled quest slot and rebuilds the whole set on each Show instead of updating
 * cards in place. Init empties the old cards, clones the template once per quest found in
 * DailyQuestController and keeps handles to the new ones for GetUnit. The static Instance follows
 * whichever window was shown last.
 */
#include "tutorial/second_quest_ui.h"

#include <string>

#include "core/ui/main_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/vertical_layout_group.h"
#include "tutorial/daily_quest_controller.h"
#include "tutorial/quest_unit.h"

void SecondQuestUI::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  Init();
}

void SecondQuestUI::Hide(Callback onDone) {
  AbstractWindow::Hide(std::move(onDone));
  if (Instance.get() == this) Instance = nullptr;
}

void SecondQuestUI::Init() {
  // The layout group stays off while cards are removed and added, and comes back on at the end.
  if (_vertGroup) _vertGroup->SetEnabled(false);
  if (_hider) {
    // Init can run many times on one window, so the old handler goes first; otherwise handlers
    // would pile up.
    _hider->OnPressed.RemoveAll();
    _hider->OnPressed.Add([] { MainLayerController::ShowWindow("MainHUD"); });
  }
  for (const auto& unit : _units) {
    if (!unit) continue;
    unit->Init(nullptr);  // lets go of its quest, which a reroll may just have replaced
    unit->gameObject()->SetActive(false);
    eng::Destroy(unit->gameObject());
  }
  _units.clear();
  DailyQuestController::Slots* slots = DailyQuestController::GetAbstractQuests();
  if (slots && _unitToClone) {
    for (size_t i = 0; i < slots->size(); ++i) {
      AbstractQuest* quest = (*slots)[i].get();
      if (!quest) {
        eng::Log::Error("Quest " + std::to_string(i) + " is not exist");
        // An empty slot leaves no gap in _units: with slot 1 empty, GetUnit(1) returns the card of
        // slot 2.
        continue;
      }
      eng::GameObject* card = eng::Instantiate(_unitToClone, _unitsParent.get());
      auto* unit = card ? card->GetComponent<QuestUnit>() : nullptr;
      if (!unit) continue;
      unit->Init(quest);
      _units.emplace_back(unit);
    }
  }
  if (_vertGroup) _vertGroup->SetEnabled(true);
}

QuestUnit* SecondQuestUI::GetUnit(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _units.size()) return nullptr;
  return _units[static_cast<size_t>(index)].get();
}
