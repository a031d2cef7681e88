#pragma once
// The row of a rental request or of a tenant, shared by the rent owner screen and the incoming-requests
// pop-up: street colour, building picture and name, player name and the accept or evict button.
#include "engine/core/resources.h"

eng::Template RentOwnerRowTemplate();
