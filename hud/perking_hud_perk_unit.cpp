/*
 * Shows one produced line or need, found by its instance id in the shared records. Init sets what
 * stays fixed, that is picture, name, starting fill and click action, and ends with a first Check.
 * Check then reads the record again on each call and updates fill, count and marks. The two kinds
 * take separate paths: a line's fill is computed afresh from its progress, while a running need's
 * fill is lowered step by step from the value Init set.
 */
#include "hud/perking_hud_perk_unit.h"

#include <cmath>

#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/second_layer_controller.h"
#include "core/util/sprites.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/building_extentions.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"
#include "hud/pop_up_custom_perk_price.h"
#include "hud/server_clock.h"

namespace {
void Show(const eng::Handle<eng::ui::Image>& image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}
// 1 - the elapsed share of [start, finish] at the sign-in anchor's now; 0 for a period without length.
float RemainingShare(int64_t start, int64_t finish) {
  // With start 100, finish 200 and now 130 the result is 1 - 30 / 100 = 0.7.
  const int64_t length = finish - start;
  if (length <= 0) return 0.0f;
  return 1.0f - static_cast<float>(ServerClock::Now() - start) / static_cast<float>(length);
}
}  // namespace

void PerkingHUDPerkUnit::Init(bool isPositive, const std::string& /*buildInstanceId*/, const std::string& perkInstanceId) {
  _isPositive = isPositive;
  _perkInstanceId = perkInstanceId;
  eng::json::NullableString perkId;
  int64_t start = 0, finish = 0;
  if (isPositive) {
    if (const BuildsController::Positive* p = BuildsController::AllPositivePerks.Find(perkInstanceId)) {
      perkId = p->perkId;
      start = p->start;
      finish = p->finish;
    }
  } else if (const BuildsController::Negative* n = BuildsController::AllNegativePerks.Find(perkInstanceId)) {
    perkId = n->perkId;
    start = n->start;
    finish = n->finish;
  }
  PerksCatalogController::Perk perk;
  // Without a catalogue entry that has a name, the picture and label keep what they showed before.
  if (perkId.IsSet() && PerksCatalogController::GetPerkByPerkItemId(perkId.Text(), perk) && perk.name.IsSet()) {
    if (_perkImage) {
      // Without a picture the row shows none rather than a blank square.
      const auto sprite = Sprites::GetPerkSprite(perk.name.Text(), isPositive);
      _perkImage->SetSprite(sprite.value_or(""));
      _perkImage->gameObject()->SetActive(sprite.has_value());
    }
    if (_perkLabelTextArea) _perkLabelTextArea->SetText(perk.name.Text());
  }
  // This is the base from which Check drains a running need. For a produced line, Check replaces
  // it straight away.
  _startFillAmount = RemainingShare(start, finish);
  if (_fillImage) _fillImage->SetFillAmount(_startFillAmount);
  if (_perkButton) {
    // Init may run again on the same row; without the removal one click would open the window once
    // per Init.
    _perkButton->onClick.RemoveAllListeners();
    _perkButton->onClick.AddListener([isPositive, perkInstanceId] {
      if (isPositive) {
        // The pop-up gets its line in the callback of ShowWindow, and is left unfilled if no
        // instance is registered by then.
        PopUpLayerController::ShowWindow("CustomPerkPrice", [perkInstanceId] {
          if (PopUpCustomPerkPrice::Instance) PopUpCustomPerkPrice::Instance->Init(perkInstanceId);
        });
      } else {
        SecondLayerController::ShowWindow("PerkingUI");
      }
    });
  }
  Check();
}

void PerkingHUDPerkUnit::Check() {
  if (_isPositive) {
    const BuildsController::Positive* p = BuildsController::AllPositivePerks.Find(_perkInstanceId);
    if (!p) return;
    const bool linked = p->opponentPerkId.IsSet();
    const bool demanded = BuildingExtentions::GetMetrics(*p).Demanded();
    const BuildsController::Negative* need =
        linked ? BuildsController::AllNegativePerks.Find(p->opponentPerkId.Text()) : nullptr;
    // The slow mark needs a linked need whose record is still found; an unlinked line does not
    // show it.
    const bool slow = need && BuildingExtentions::ProductsAmountQuality(*need, *p, 1.3f);
    const float progress = p->GetProgress();
    // Whole cycles are dropped so that the fill restarts with each unit: progress 2.25 leaves
    // 0.25, giving a fill of 0.75.
    if (_fillImage) _fillImage->SetFillAmount(1.0f - (progress - std::floor(progress)));
    Show(_cta, linked);
    Show(_ctaForSlow, slow);
    // Tied to an unlinked line, so this mark and _cta are not shown together.
    if (_ctaDemanded) _ctaDemanded->SetActive(!linked && demanded);
    Show(_ctaFull, BuildingExtentions::Fulled(*p));
    if (_perkCountTextArea)
      _perkCountTextArea->SetText(std::to_string(p->GetProducedCountPredict()) + "/" + std::to_string(p->count));
    return;
  }
  const BuildsController::Negative* n = BuildsController::AllNegativePerks.Find(_perkInstanceId);
  if (!n) return;
  const int64_t length = n->finish - n->start;
  // The share drained per second: a need lasting 200 gets 0.005. A period without length gets 0,
  // which avoids the division and holds the fill still.
  _fillSpeed = length > 0 ? 1.0f / static_cast<float>(length) : 0.0f;
  if (_fillImage) {
    // A stopped need shows its recorded progress as a percentage, so 40 gives a fill of 0.6. A
    // running one loses one frame's share per call, so calling Check more than once in a frame
    // drains it too fast.
    if (n->stop != 0)
      _fillImage->SetFillAmount(1.0f - static_cast<float>(n->progress) * 0.01f);
    else
      _fillImage->SetFillAmount(_fillImage->fillAmount() - eng::Time::deltaTime() * _fillSpeed);
  }
  // The reverse of a produced line: a need shows the mark while it has no supplier.
  Show(_cta, !n->opponentPerkId.IsSet());
}

// Reads the mark itself, so the answer is as recent as the last Check.
bool PerkingHUDPerkUnit::IsDemanded() const { return _ctaDemanded && _ctaDemanded->activeSelf(); }

// Asks the records directly and does not depend on a previous Check.
bool PerkingHUDPerkUnit::IsLinked() const { return BuildsController::IsPerkLinked(_perkInstanceId); }
