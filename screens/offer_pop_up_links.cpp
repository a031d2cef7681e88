/*
 * Lets the HUD fill pop-ups it knows only as AbstractWindow: each override casts to the concrete
 * screen and calls its Init, and a window of another type is left untouched.
 */
#include "screens/offer_pop_up_links.h"

#include "hud/offer_pop_ups.h"
#include "screens/pop_up_award_money.h"
#include "screens/pop_up_boos_building_dialog.h"

namespace {
class ScreenOfferPopUps : public OfferPopUps {
 public:
  void InitAwardMoney(AbstractWindow* window, const LoginController::Response::Data::Reward& reward) override {
    if (auto* award = dynamic_cast<PopUpAwardMoney*>(window)) award->Init(reward);
  }
  void InitBoostBuilding(AbstractWindow* window, const BuildsController::Build& build) override {
    if (auto* boost = dynamic_cast<PopUpBoosBuildingDialog*>(window)) boost->Init(build);
  }
};
}  // namespace

void OfferPopUpLinks::Install() {
  // Static, because Install hands over a pointer that must stay valid after this call.
  static ScreenOfferPopUps popUps;
  OfferPopUps::Install(&popUps);
}
