/*
 * A function-local set keeps the texts already logged, so a repeated part logs nothing.
 */
#include "world/reaction_skips.h"

#include <set>

#include "engine/core/log.h"

void SkipReactionPart(const std::string& part) {
  static std::set<std::string> said;
  if (said.insert(part).second) eng::Log::Info("The reaction skips " + part + ": it is not in the client yet");
}
