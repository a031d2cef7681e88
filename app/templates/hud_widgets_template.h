#pragma once
// The small HUD widgets on the main HUD's template: the money counter's change effect, the tenant counter and
// the new-day ticker; and the rows of the next-level unlocks.
#include "engine/ui/ui_node.h"

class MoneyDisplay;
class NextLevelUnlocksDisplay;

// The floating change, its rise and the pulse of the money counter.
void SetMoneyEffect(MoneyDisplay* display);
// The tenant counter below the profile block, folded; a tap folds its role rows out or in. Returns its block,
// whose children are the counter and the rows.
eng::ui::UiNode BuildDwellersHud(eng::ui::UiNode root);
// The new-day ticker band above the bottom bar, hidden until a new day.
void BuildNewDayTicker(eng::ui::UiNode root);
// A column of unlock rows under content, for the level the display is set to.
NextLevelUnlocksDisplay* BuildLevelUnlocks(eng::ui::UiNode content, bool displayNext);
