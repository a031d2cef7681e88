/*
 * Copies one level's numbers into text fields as plain decimal text.
 */
#include "admin/level_settings_unit.h"

void LevelSettingsUnit::SetValues(const std::string& key,
                                  const MainConfigSetter::SettingsResponse::Data::LevelSettings& levelSettings) {
  // A field that is not set is skipped, so a row may leave some out.
  auto show = [](const eng::Handle<eng::ui::InputField>& field, const std::string& text) {
    if (field) field->SetText(text);
  };
  show(_keyText, key);
  show(_newDwellersCount, std::to_string(levelSettings.newDwellersCount));
  show(_experienceThreshold, std::to_string(levelSettings.experienceThreshold));
  show(_businessRatingReq, std::to_string(levelSettings.businessRatingReq));
  // Shows how many rewards there are, not their contents: three entries read "3".
  show(_loginRewardsInfo, std::to_string(levelSettings.loginRewards.size()));
  show(_daily, std::to_string(levelSettings.adsRewards.daily));
  show(_fixed, std::to_string(levelSettings.adsRewards.fixed));
}
