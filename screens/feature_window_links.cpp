#include "screens/feature_window_links.h"

#include "hud/racket_window_access.h"
#include "screens/locked_action_pop_up.h"
#include "screens/mafia_main_hud.h"
#include "screens/pop_up_simple_ok.h"
#include "world/feature_windows.h"

namespace {
class ScreenFeatureWindows : public FeatureWindows {
 public:
  void InitLockedAction(AbstractWindow* window, const std::string& caseName, int level) override {
    if (auto* notice = dynamic_cast<LockedActionPopUp*>(window)) notice->Init(caseName, level);
  }
  void InitRaidAttackerLosing(AbstractWindow* window, const std::string& text) override {
    if (auto* notice = dynamic_cast<PopUpSimpleOk*>(window)) notice->Init(text);
  }
  bool SimpleOkOpen() override { return static_cast<bool>(PopUpSimpleOk::Instance); }
};

class ScreenRacketWindow : public RacketWindowAccess {
 public:
  void InitAsDisabled(AbstractWindow* window) override {
    if (auto* racket = dynamic_cast<MafiaMainHUD*>(window)) racket->InitAsDisabled();
  }
};
}  // namespace

void FeatureWindowLinks::Install() {
  static ScreenFeatureWindows windows;
  FeatureWindows::Install(&windows);
  static ScreenRacketWindow racket;
  RacketWindowAccess::Install(&racket);
}
