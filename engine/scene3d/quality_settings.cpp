/*
 * Keeps the list of level names and a current level that each setter clamps to that list.
 */
#include "engine/scene3d/quality_settings.h"

#include <algorithm>

namespace eng {
namespace {
std::vector<std::string> DefaultNames() { return {"Low", "Medium", "High"}; }
}  // namespace

std::vector<std::string> QualitySettings::_names = DefaultNames();
int QualitySettings::_level = 2;

void QualitySettings::SetNames(std::vector<std::string> names) {
  _names = std::move(names);
  // An empty list gives max(0, -1) = 0, so the clamp's upper limit never falls below its lower
  // one.
  _level = std::clamp(_level, 0, std::max(0, static_cast<int>(_names.size()) - 1));
}

void QualitySettings::SetQualityLevel(int level, bool) {
  _level = std::clamp(level, 0, std::max(0, static_cast<int>(_names.size()) - 1));
}

void QualitySettings::Reset() {
  _names = DefaultNames();
  _level = 2;
}

}  // namespace eng
