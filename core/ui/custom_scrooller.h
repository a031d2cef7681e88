#pragma once
// The toolkit's scroll view under the name the building screen refers to it by.
#include "engine/ui/scroll_rect.h"

class CustomScrooller : public eng::ui::ScrollRect {};
