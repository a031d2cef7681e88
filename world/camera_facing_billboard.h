#pragma once
// Keeps a small world label turned along the main camera's view, the camera's up as its up.
#include "engine/scene3d/billboard_facing.h"

using CameraFacingBillboard = eng::BillboardFacing;
