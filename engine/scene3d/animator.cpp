/*
 * Keeps the currently set triggers apart from a log that also keeps repeats.
 */
#include "engine/scene3d/animator.h"

namespace eng {

void Animator::SetTrigger(const std::string& name) {
  _set.insert(name);
  _log.push_back(name);
}

}  // namespace eng
