/*
 * Keeps one screen size for the whole process, 1080 by 1920 until set.
 */
#include "engine/ui/screen.h"

#include <algorithm>

namespace eng::ui {

int Screen::_width = 1080;
int Screen::_height = 1920;

void Screen::SetSize(int width, int height) {
  _width = std::max(width, 1);
  _height = std::max(height, 1);
}

}  // namespace eng::ui
