/*
 * Empty default fills, which leave the opened window unchanged.
 */
#include "hud/offer_pop_ups.h"

void OfferPopUps::InitAwardMoney(AbstractWindow*, const LoginController::Response::Data::Reward&) {}

void OfferPopUps::InitBoostBuilding(AbstractWindow*, const BuildsController::Build&) {}
