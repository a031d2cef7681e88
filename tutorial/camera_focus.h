#pragma once
// Moves the camera rig's origin point onto a world point; nothing without a rig.
#include "engine/math/vector.h"

void FocusCamera(eng::Vector3 point);
