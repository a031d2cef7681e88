#pragma once
// The notice that a feature opens only at a higher level: the locked bank, racket and rent markers tap it.
#include <string>

#include "core/util/permissions.h"

// Opens the single "LockedActionPopUp" with the case and the level the permission needs.
void ShowLockedActionNotice(const std::string& caseName, PermissionType permission);
