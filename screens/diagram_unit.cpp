/*
 * Rebuilds the bar and its legend from a list of category values. Init clears the earlier rows,
 * sums the values, then walks them in order, spawning bar segments and legend rows and keeping
 * their handles so that the next Clear can destroy them.
 */
#include "screens/diagram_unit.h"

#include "core/util/extentions.h"
#include "core/util/symbols.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/diagram_history_unit.h"
#include "screens/spawned_rows.h"

using spawned_rows::Spawn;

void DiagramUnit::Init(const std::string& label, const std::vector<DiagramValue>& values) {
  if (_labelTextArea) _labelTextArea->SetText(label);
  Clear();
  int64_t total = 0;
  for (const DiagramValue& value : values) total += value.Value;
  float running = 0;
  const std::string tarv = Symbols::Get(Symbols::SymbolType::tarv);
  for (const DiagramValue& value : values) {
    if (value.Value != 0) {
      if (auto* segment = Spawn<eng::ui::Image>(_valueUnit, _valueParent)) {
        // Values 30, 50 and 20 give fills of 0.3, 0.8 and 1.0.
        running += static_cast<float>(value.Value);
        // Opposite signs may sum to 0: the segment is then drawn whole.
        segment->SetFillAmount(total != 0 ? running / static_cast<float>(total) : 1.0f);
        segment->SetColor(value.DiagramColor);
        // Earlier siblings are drawn first, so the longer segment goes behind and leaves the
        // shorter ones visible.
        segment->gameObject()->transform()->SetAsFirstSibling();
        _valuesUnits.emplace_back(segment);
      }
    }
    if (auto* row = Spawn<DiagramHistoryUnit>(_historyUnit, _historyParent)) {
      row->Init(value.DiagramName, Extentions::Space(value.Value, true) + tarv, value.DiagramColor, value.DiagramSprite);
      _historyUnits.emplace_back(row);
    }
  }
  if (_totalValueTextArea) _totalValueTextArea->SetText(_startAddForTotalValue + Extentions::Space(total, true) + tarv);
}

void DiagramUnit::Clear() {
  spawned_rows::DestroyAll(_historyUnits);
  spawned_rows::DestroyAll(_valuesUnits);
}
