#include "tutorial_scripted/tutor_main_main_hud.h"
