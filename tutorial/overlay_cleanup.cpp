/*
 * Hides the gesture, the mask and the curator message in turn, skipping absent ones, so it suits a
 * run stopped at any step.
 */
#include "tutorial/overlay_cleanup.h"

#include "tutorial/open_window.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutor_pop_up_gesture.h"
#include "tutorial/tutor_pop_up_mask.h"

void HideTutorialOverlays() {
  if (TutorPopUpGesture::Instance) TutorPopUpGesture::Instance->Hide();
  if (TutorPopUpMask* mask = OpenWindow<TutorPopUpMask>()) mask->Hide();
  if (TutorPopUpCurator::Instance) TutorPopUpCurator::Instance->Hide();
}
