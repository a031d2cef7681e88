#pragma once
// One level of the full configuration editor's level table, shown read-only: its key, the three numbers,
// how many login rewards it has and its two advert rewards.
#include <string>

#include "admin/main_config_setter.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/input_field.h"

class LevelSettingsUnit : public eng::Component {
 public:
  void SetValues(const std::string& key, const MainConfigSetter::SettingsResponse::Data::LevelSettings& levelSettings);

  eng::Handle<eng::ui::InputField> _keyText, _newDwellersCount, _experienceThreshold, _businessRatingReq,
      _loginRewardsInfo, _daily, _fixed;
};
