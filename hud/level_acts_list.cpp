/*
 * Builds and reads a table of unlocks whose index is the level, taking the levels from Permissions
 * when Default runs.
 */
#include "hud/level_acts_list.h"

#include <algorithm>
#include <utility>

#include "core/util/permissions.h"

const std::vector<LevelActsList::LevelActInfo>* LevelActsList::GetLevelInfo(int level) const {
  // A level inside the list that unlocks nothing gives an empty list, not null. The pointer is
  // good only while the table is not resized.
  if (level < 0 || level >= static_cast<int>(_manyLevelActInfos.size())) return nullptr;
  return &_manyLevelActInfos[static_cast<size_t>(level)]._levelActInfos;
}

LevelActsList LevelActsList::Default() {
    const std::pair<PermissionType, const char*> features[] = {
        {PermissionType::Quests, "Daily quests"},          {PermissionType::BuyProducts, "Buying products"},
        {PermissionType::CustomPerkPrice, "Own prices"},   {PermissionType::Forpes, "Rating board"},
        {PermissionType::Rent, "Land rent"},               {PermissionType::Raids, "Raids"},
        {PermissionType::DailyRewards, "Daily rewards"},   {PermissionType::BankDeposit, "Bank deposits"},
        {PermissionType::MafiaRacket, "Racket"},           {PermissionType::TransportCenter, "Transport centre"},
        {PermissionType::Trading, "Trading"},              {PermissionType::Infitity, "Endless production"},
    };
    LevelActsList acts;
    for (const auto& [type, name] : features) {
      const int level = Permissions::GetRequiredLevel(type);
      // A negative level cannot be an index, so that feature is left out.
      if (level < 0) continue;
      // The table grows to the highest level met: a first feature at level 3 makes four entries,
      // with 0 to 2 empty.
      if (static_cast<size_t>(level) >= acts._manyLevelActInfos.size()) acts._manyLevelActInfos.resize(static_cast<size_t>(level) + 1);
      acts._manyLevelActInfos[static_cast<size_t>(level)]._levelActInfos.push_back({name, "UI/HUD/Disc"});
    }
    return acts;
}
