/*
 * Keeps a table of level rows in step with the loaded settings. Enabling only subscribes; the rows
 * are rebuilt when the settings event is next raised.
 */
#include "admin/level_settings_display.h"

#include <algorithm>
#include <string>

#include "admin/level_settings_unit.h"
#include "admin/main_config_setter.h"
#include "admin/settings_reply.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

void LevelSettingsDisplay::OnEnable() {
  // Registered under this object, which is the key OnDisable removes it by.
  MainConfigSetter::OnSettingsResponseChanged.Add(this, [this] { UpdateUnits(); });
}

void LevelSettingsDisplay::OnDisable() { MainConfigSetter::OnSettingsResponseChanged.Remove(this); }

void LevelSettingsDisplay::UpdateUnits() {
  // A unit may already be gone, so each handle is tested.
  for (auto& unit : _levelSettingsUnits)
    if (unit) eng::Destroy(unit->gameObject());
  _levelSettingsUnits.clear();
  if (!MainConfigSetter::Instance) return;
  const auto& levels = MainConfigSetter::Instance->CurrentSettingsResponse.data.levelSettings;
  std::vector<std::string> keys;
  for (const auto& entry : levels) keys.push_back(entry.first);
  // The map orders its keys as text, with "10" before "2", so they are sorted again by level.
  std::sort(keys.begin(), keys.end(), SettingsReply::LevelKeyLess);
  eng::Transform* parent = _unitsParent ? _unitsParent.get() : transform();
  for (const std::string& key : keys) {
    eng::GameObject* object = eng::Instantiate(_levelSettingsUnitPrefab, parent);
    object->SetActive(true);
    auto* unit = object->GetComponent<LevelSettingsUnit>();
    if (!unit) continue;
    unit->SetValues(key, levels.at(key));
    _levelSettingsUnits.emplace_back(unit);
  }
}
