#pragma once
// The offer and reward pop-ups that the HUD opens by name and then fills: the rating reward with the profile's
// reward and the construction boost with its building. The screens install the fill; with none installed the
// opened pop-up is left as it is.
#include "core/account/login_controller.h"
#include "engine/core/installable.h"
#include "game/builds_controller.h"

class AbstractWindow;

class OfferPopUps : public eng::Installable<OfferPopUps> {
 public:
  virtual ~OfferPopUps() = default;
  virtual void InitAwardMoney(AbstractWindow* window, const LoginController::Response::Data::Reward& reward);
  virtual void InitBoostBuilding(AbstractWindow* window, const BuildsController::Build& build);
};
