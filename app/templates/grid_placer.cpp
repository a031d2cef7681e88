/*
 * Gathers the active children that have a RectTransform and rewrites their anchors, pivot, size
 * and position. A child shown, hidden or added is therefore placed by the next Update, and
 * positions set elsewhere are overwritten.
 */
#include "app/templates/grid_placer.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

void GridPlacer::Update() {
  std::vector<eng::ui::RectTransform*> children;
  for (int i = 0; i < transform()->childCount(); ++i) {
    eng::Transform* child = transform()->GetChild(i);
    if (auto* rect = child->gameObject()->GetComponent<eng::ui::RectTransform>(); rect && child->gameObject()->activeSelf())
      children.push_back(rect);
  }
  // Zero or negative columns would break the division below.
  const int perRow = std::max(1, columns);
  for (size_t i = 0; i < children.size(); ++i) {
    const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
    // A short last row is centred on its own width: 7 children in 5 columns leave 2.
    const int inRow = std::min<int>(perRow, static_cast<int>(children.size()) - row * perRow);
    const float rowWidth = inRow * cell.x + (inRow - 1) * spacing;
    eng::ui::RectTransform* rect = children[i];
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(cell);
    rect->SetAnchoredPosition({-rowWidth / 2 + column * (cell.x + spacing), -row * (cell.y + spacing)});
  }
}
