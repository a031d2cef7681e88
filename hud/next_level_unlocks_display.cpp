/*
 * Rebuilds the rows for one level from the template's own list. Old rows are destroyed before the
 * new level is looked up, so a level without an entry leaves the list empty rather than outdated.
 */
#include "hud/next_level_unlocks_display.h"

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "hud/level_act_display.h"

void NextLevelUnlocksDisplay::UpdateActsWindow() {
  for (const auto& display : _spawnedDisplays)
    if (display) eng::Destroy(display->gameObject());
  _spawnedDisplays.clear();
  const int level = LoginController::LoginResponse.data.level + (_displayNext ? 1 : 0);
  const auto* infos = _levelActsList.GetLevelInfo(level);
  if (!infos || !_levelActPrefab) return;
  for (const LevelActsList::LevelActInfo& info : *infos) {
    eng::GameObject* row = eng::Instantiate(_levelActPrefab, _content.get());
    auto* display = row->GetComponent<LevelActDisplay>();
    // A row that lacks the display component could not be filled or tracked for the next rebuild,
    // so it is removed at once.
    if (!display) {
      eng::Destroy(row);
      continue;
    }
    display->SetInfo(info.sprite, info.name);
    _spawnedDisplays.emplace_back(display);
  }
}
