#pragma once
// The named input axes the game reads and the window inputs that feed them.
#include "engine/platform/axis_bindings.h"

eng::platform::AxisBindings GameInputAxes();
