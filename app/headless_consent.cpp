/*
 * Waits frame by frame for the consent pop-up, then either clicks its accept button or logs one
 * warning, and disables itself so neither happens twice. With a window and press unset it just
 * keeps checking; a click that does not land is tried again next frame.
 */
#include "app/headless_consent.h"

#include "core/account/pop_up_policy_sign.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"

void HeadlessConsent::Update() {
  if (!PopUpPolicySign::Instance) return;
  if (!press) {
    if (!windowless) return;
    eng::Log::Warning(
        "The first-run privacy consent waits for its Accept button, and without a window nobody can press it. "
        "Stop with Ctrl+C and start again with --accept-policy (./run --accept-policy; it combines with "
        "--screenshot FILE.png).");
    SetEnabled(false);
    return;
  }
  eng::ui::Button* accept = PopUpPolicySign::Instance->GetAccessButton();
  if (!accept || !accept->IsInteractable()) return;  // still fading in
  if (eng::ui::UiDriver::Click(accept->gameObject())) {
    eng::Log::Milestone("Headless: privacy policy accepted");
    SetEnabled(false);
  }
}
