/*
 * Passes a building id to whichever raid window the HUD has opened, by trying three window classes
 * in turn; a window of another class is left untouched.
 */
#include "screens/raid_window_links.h"

#include "hud/raid_windows.h"
#include "screens/raid_attacker_congratulation.h"
#include "screens/raid_attacker_main_hud.h"
#include "screens/raid_victim_main_hud.h"

namespace {
class ScreenRaidWindows : public RaidWindows {
 public:
  void Init(AbstractWindow* window, const std::string& buildId) override {
    if (auto* attacker = dynamic_cast<RaidAttackerMainHUD*>(window)) attacker->Init(buildId);
    else if (auto* victim = dynamic_cast<RaidVictimMainHUD*>(window)) victim->Init(buildId);
    else if (auto* claim = dynamic_cast<RaidAttackerCongratulation*>(window)) claim->Init(buildId);
  }
};
}  // namespace

void RaidWindowLinks::Install() {
  // Static, because RaidWindows gets its address and the object must outlive this call.
  static ScreenRaidWindows windows;
  RaidWindows::Install(&windows);
}
