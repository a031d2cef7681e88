#pragma once
// What each level unlocks, indexed by level: a name and a picture per feature. The built-in list follows the
// levels of the permissions.
#include <string>
#include <vector>

class LevelActsList {
 public:
  struct LevelActInfo {
    std::string name;
    std::string sprite;
  };
  struct ManyLevelActs {
    std::vector<LevelActInfo> _levelActInfos;
  };

  // The unlocks of level; none when level is outside the list.
  const std::vector<LevelActInfo>* GetLevelInfo(int level) const;

  // The game's list: each permission's feature at the level that opens it now.
  static LevelActsList Default();

  std::vector<ManyLevelActs> _manyLevelActInfos;
};
