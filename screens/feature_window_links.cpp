/*
 * Connects the interfaces through which the city and the HUD reach their windows to the concrete
 * screen classes. A caller passes an AbstractWindow, and the override casts it to the screen it
 * expects and forwards the arguments to that screen's Init. Install registers both adapters and
 * then runs the installers of the raid windows and the offer pop-ups.
 */
#include "screens/feature_window_links.h"

#include "hud/racket_window_access.h"
#include "screens/locked_action_pop_up.h"
#include "screens/mafia_main_hud.h"
#include "screens/offer_pop_up_links.h"
#include "screens/pop_up_simple_ok.h"
#include "screens/raid_victim_losing.h"
#include "screens/raid_window_links.h"
#include "screens/rent_client_congratulation.h"
#include "screens/rent_client_deconstruction.h"
#include "screens/second_expanded_rent_client.h"
#include "screens/second_expanded_rent_owner.h"
#include "world/feature_windows.h"

namespace {
// The casts are checked at run time: a null window or one of another class gives null, and the
// call does nothing. A new override should keep this test, because the caller knows only the base
// type.
class ScreenFeatureWindows : public FeatureWindows {
 public:
  void InitLockedAction(AbstractWindow* window, const std::string& caseName, int level) override {
    if (auto* notice = dynamic_cast<LockedActionPopUp*>(window)) notice->Init(caseName, level);
  }
  void InitRaidAttackerLosing(AbstractWindow* window, const std::string& text) override {
    if (auto* notice = dynamic_cast<PopUpSimpleOk*>(window)) notice->Init(text);
  }
  // This fill and the catalog one share the SecondExpandedRentOwner class. The method called, not
  // the window's type, selects what the screen shows.
  void InitRentOwnerAsActiveRequest(AbstractWindow* window, BuildPoint* point) override {
    if (auto* screen = dynamic_cast<SecondExpandedRentOwner*>(window)) screen->InitAsActiveRequest(point);
  }
  void InitRentOwnerAsCatalog(AbstractWindow* window, BuildPoint* point) override {
    if (auto* screen = dynamic_cast<SecondExpandedRentOwner*>(window)) screen->InitAsCatalog(point);
  }
  void InitRentClient(AbstractWindow* window, BuildPoint* point) override {
    if (auto* screen = dynamic_cast<SecondExpandedRentClient*>(window)) screen->Init(point);
  }
  void InitRentCongratulation(AbstractWindow* window, BuildPoint* point) override {
    if (auto* notice = dynamic_cast<RentClientCongratulation*>(window)) notice->Init(point);
  }
  void InitRentDeconstruction(AbstractWindow* window, const std::string& typeId) override {
    if (auto* notice = dynamic_cast<RentClientDeconstruction*>(window)) notice->Init(typeId);
  }
  void InitRaidVictimLosing(AbstractWindow* window, const BuildsController::Build& record) override {
    if (auto* notice = dynamic_cast<RaidVictimLosing*>(window)) notice->Init(record);
  }
  // Answers from the pop-up's Instance at the moment of the call; nothing is cached here.
  bool SimpleOkOpen() override { return static_cast<bool>(PopUpSimpleOk::Instance); }
};

// Kept apart from the city's adapter because it implements a different interface,
// RacketWindowAccess, with its own Install.
class ScreenRacketWindow : public RacketWindowAccess {
 public:
  void InitAsDisabled(AbstractWindow* window) override {
    if (auto* racket = dynamic_cast<MafiaMainHUD*>(window)) racket->InitAsDisabled();
  }
};
}  // namespace

void FeatureWindowLinks::Install() {
  // The adapters are registered by address, so they are static and outlive this call. Plain locals
  // would leave dangling pointers behind.
  static ScreenFeatureWindows windows;
  FeatureWindows::Install(&windows);
  static ScreenRacketWindow racket;
  RacketWindowAccess::Install(&racket);
  RaidWindowLinks::Install();
  OfferPopUpLinks::Install();
}
