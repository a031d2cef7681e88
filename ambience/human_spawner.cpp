/*
 * Keeps handles to the pedestrians it made and rebuilds the whole set whenever the switch reports,
 * with OnEnable and OnDisable going through the same SetHumans.
 */
#include "ambience/human_spawner.h"

#include "ambience/graph_controller.h"
#include "ambience/human.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

void HumanSpawner::OnEnable() {
  SetHumans(GraphController::GetHumans());
  // Registered under this, the key by which OnDisable takes the handler out again.
  GraphController::OnHumanChanged.Add(this, [this](bool spawn) { SetHumans(spawn); });
}

void HumanSpawner::OnDisable() {
  GraphController::OnHumanChanged.Remove(this);
  SetHumans(false);
}

void HumanSpawner::SetHumans(bool spawn) {
  // Removing the old set first means that a repeated true replaces the pedestrians instead of
  // doubling them.
  for (const eng::Handle<Human>& human : _humans)
    if (human) eng::Destroy(human->gameObject());
  _humans.clear();
  if (!spawn) return;
  for (const eng::Template* tpl : _characterPrefs) {
    if (!tpl || !*tpl) continue;
    eng::GameObject* copy = eng::Instantiate(*tpl, transform());
    copy->SetActive(true);
    Human* human = copy->GetComponent<Human>();
    if (!human) {
      eng::Log::Warning("HumanSpawner: template '" + tpl->name + "' has no Human");
      continue;
    }
    _humans.push_back(human);
  }
}
