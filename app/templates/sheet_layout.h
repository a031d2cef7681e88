#pragma once
// The layout pieces of the building sheets ("PerkingHUD", "NeighbourBuildingInfo"): their colours and nodes
// placed from the top left of their parent.
#include <string>

#include "engine/math/color.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

namespace sheet_layout {

inline const eng::Color kSheet(0.11f, 0.1f, 0.13f, 0.97f);
inline const eng::Color kRow(0.19f, 0.18f, 0.22f, 1);
inline const eng::Color kMuted(0.7f, 0.7f, 0.75f, 1);
inline const eng::Color kGold(1, 0.82f, 0.35f, 1);

// A node anchored at the top left of parent, at (x, -top) with size.
eng::ui::UiNode At(eng::ui::UiNode parent, const char* name, float x, float top, eng::Vector2 size);

eng::ui::Text* Label(eng::ui::UiNode parent, const char* name, float x, float top, float width, const std::string& text,
                     float size, eng::ui::TextAnchor align = eng::ui::TextAnchor::MiddleLeft,
                     eng::Color color = eng::Color::white(), float height = 64);

}  // namespace sheet_layout
