#include "app/headless_consent.h"

#include "core/account/pop_up_policy_sign.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"

void HeadlessConsent::Update() {
  if (!PopUpPolicySign::Instance) return;
  eng::ui::Button* accept = PopUpPolicySign::Instance->GetAccessButton();
  if (!accept || !accept->IsInteractable()) return;  // still fading in
  if (eng::ui::UiDriver::Click(accept->gameObject())) {
    eng::Log::Info("Headless: privacy policy accepted");
    SetEnabled(false);
  }
}
