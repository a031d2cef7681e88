#pragma once
// Hides what a killed tutorial leaves on the screen: its curator message, gesture hint and mask.
void HideTutorialOverlays();
