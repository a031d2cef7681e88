#pragma once
// The region's streets of the city fixtures: street "s<owner>" for each owner, its security known (1), so the
// raid rule judges their buildings without asking the server.
#include <initializer_list>
#include <string>

#include "game/street_security_controller.h"
#include "game/streets_controller.h"

namespace test {

inline void AddOwnedStreets(std::initializer_list<const char*> owners) {
  for (const char* owner : owners) {
    StreetsController::Street street;
    street._id = std::string("s") + owner;
    street.owner = owner;
    StreetsController::StreetsResponse.data.streets.push_back(street);
    StreetSecurityController::StoreForTests(street._id.Text(), 1);
  }
}

}  // namespace test
