#pragma once
// The admin program's scene: the request queue, the menu of editor screens and the scripted taps.
void BuildAdminScene();
