#include "game/street_controller.h"

StreetController::Response StreetController::StreetCreateResponse;
