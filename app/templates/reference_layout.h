#pragma once
// The size the window templates are laid out at; the screen fit scales it to fit inside the window.
#include "engine/math/vector.h"

inline constexpr eng::Vector2 kReferenceLayout{1080, 1920};
