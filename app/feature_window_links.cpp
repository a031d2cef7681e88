/*
 * Passes the world code's locked-action call on to a LockedActionPopUp and ignores other window
 * types; Install registers one static handler by pointer, so it outlives the call.
 */
#include "app/feature_window_links.h"

#include "screens/locked_action_pop_up.h"
#include "world/feature_windows.h"

namespace {
class GameFeatureWindows : public FeatureWindows {
 public:
  void InitLockedAction(AbstractWindow* window, const std::string& caseName, int level) override {
    if (auto* notice = dynamic_cast<LockedActionPopUp*>(window)) notice->Init(caseName, level);
  }
};
}  // namespace

void FeatureWindowLinks::Install() {
  static GameFeatureWindows windows;
  FeatureWindows::Install(&windows);
}
