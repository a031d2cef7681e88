/*
 * Computes the current server time: with anchors 1000 (server) and 20 (client), a clock reading of
 * 50.4 gives 1030.
 */
#include "hud/server_clock.h"

#include <cmath>

#include "core/account/network_controller.h"
#include "engine/core/time.h"

int64_t ServerClock::Now() {
  return NetworkController::StartTimeOnServer +
         static_cast<int64_t>(std::nearbyint(eng::Time::unscaledTimeAsDouble())) - NetworkController::StartTimeOnClient;
}
