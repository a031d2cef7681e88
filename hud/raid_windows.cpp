/*
 * Supplies the default fill, which leaves the window untouched until an override replaces it.
 */
#include "hud/raid_windows.h"

void RaidWindows::Init(AbstractWindow*, const std::string&) {}
