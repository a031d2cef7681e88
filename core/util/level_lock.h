#pragma once
// A screen part gated by a permission: its protected objects show while the feature is open, its dimmers
// while it is locked.
#include <string>
#include <vector>

#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

struct LevelLock {
  std::string name;
  PermissionType _permission = PermissionType::BuyProducts;
  std::vector<eng::Handle<eng::GameObject>> _protectedObjects;
  std::vector<eng::Handle<eng::GameObject>> _dimmers;

  void Check() const;
};
