#include "game/cities_controller.h"

CitiesController::Response CitiesController::CitiesResponse;
