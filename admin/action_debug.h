#pragma once
// The developers' action panel. Game code only calls its build trace hook, which writes a coloured line for
// the one building that an enabled panel watches and does nothing otherwise.
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"

class ActionDebug : public eng::Component {
 public:
  // An enabled panel watches buildId: callers build trace text only then.
  static bool Tracing(const std::string& buildId) { return _instance && _instance->_buildIdToDebug == buildId; }
  // With a panel watching buildId: a colour of random hue seeded by the frame time (lines of one frame share
  // it), then the call below. The game's shared random sequence is left alone.
  static void DebugBuild(const std::string& message, const std::string& buildId);
  // Writes message in color when an enabled panel watches buildId.
  static void DebugBuild(const std::string& message, const std::string& buildId, eng::Color color);

  void OnEnable() override { _instance = this; }
  void OnDisable() override {
    if (_instance == this) _instance = nullptr;
  }

  // The id of the watched building.
  std::string _buildIdToDebug;

 private:
  static inline ActionDebug* _instance = nullptr;
};
