/*
 * Turns colour-mask changes into a white coefficient on the cached team-colour materials. Install
 * puts a function into the controller's MaskSubscription, which adds or removes a listener for
 * that controller, and the listener hands each new mask to CheckMask.
 */
#include "world/team_color_mask.h"

#include "world/street_point.h"
#include "world/team_color_controller.h"
#include "world/team_color_getter.h"

namespace {
constexpr const char* kWhiteCoef = "_whiteCoef";
}

void TeamColorMask::Install() {
  TeamColorController::MaskSubscription = [](TeamColorController& controller, bool enabled) {
    if (!enabled) {
      ComplexColorized::OnChangeMask.Remove(&controller);
      return;
    }
    // The controller's address is the key for the later removal, and the listener holds a
    // reference to the controller, so it must be removed before the controller goes away.
    ComplexColorized::OnChangeMask.Add(&controller, [&controller](ComplexColorized::MaskType mask) { CheckMask(controller, mask); });
  };
}

void TeamColorMask::CheckMask(const TeamColorController& controller, ComplexColorized::MaskType maskType) {
  using Mask = ComplexColorized::MaskType;
  switch (maskType) {
    case Mask::None:
      TeamColorGetter::ChangeParamInAllMaterials(kWhiteCoef, 0);
      break;
    case Mask::DwellersOnlyMy:
      TeamColorGetter::ChangeParamInAllMaterials(kWhiteCoef, 1);
      break;
    case Mask::DwellersAll:
    case Mask::FinancesOnlyMy:
    case Mask::FinancesAll:
    case Mask::BussinessAlliances:
    case Mask::Building:
      // Other streets first: a colour id the player's street shares with another stays in colour.
      for (bool player : {false, true})
        for (StreetPoint* slot : StreetPoint::StreetPoints) {
          // Slots get their colours once the controller's start has run.
          if (!TeamColorController::_streetsNColors.contains(slot->GetId())) continue;
          // If the player's street and another both have colour 2, the first pass sets that family
          // to 1 and the second sets it back to 0.
          if (controller.IsPlayerOwner(slot->GetId()) != player) continue;
          TeamColorGetter::ChangeParamInColorFamily(TeamColorController::GetColorId(slot->GetId()), kWhiteCoef,
                                                    player ? 0.0f : 1.0f);
        }
      break;
  }
}
