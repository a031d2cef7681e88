/*
 * Asks for the permission once per Check and switches the two lists in opposite directions,
 * skipping empty handles.
 */
#include "core/util/level_lock.h"

void LevelLock::Check() const {
  bool open = Permissions::HavePermission(_permission);
  for (const auto& object : _protectedObjects)
    if (object) object->SetActive(open);
  for (const auto& object : _dimmers)
    if (object) object->SetActive(!open);
}
