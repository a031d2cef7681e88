#pragma once
// One stacked bar with its legend: a segment per non-zero category, each filled to the running share of
// the total so that later, longer segments lie behind the earlier ones, and a legend row per category.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/math/color.h"

namespace eng {
class Transform;
}
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui
class DiagramHistoryUnit;

class DiagramUnit : public eng::Component {
 public:
  struct DiagramValue {
    std::string DiagramName;
    eng::Color DiagramColor = eng::Color::white();
    std::string DiagramSprite;  // carried, never shown
    int32_t Value = 0;
  };

  void Init(const std::string& label, const std::vector<DiagramValue>& values);

  const std::vector<eng::Handle<DiagramHistoryUnit>>& HistoryUnits() const { return _historyUnits; }
  const std::vector<eng::Handle<eng::ui::Image>>& ValuesUnits() const { return _valuesUnits; }

  // Set by the template.
  std::string _startAddForTotalValue, _endAddForTotalValue;
  eng::Handle<eng::ui::Text> _labelTextArea, _totalValueTextArea;
  eng::Template _historyUnit;  // a legend row
  eng::Handle<eng::Transform> _historyParent;
  eng::Template _valueUnit;  // a bar segment, optional
  eng::Handle<eng::Transform> _valueParent;

 private:
  void Clear();

  std::vector<eng::Handle<DiagramHistoryUnit>> _historyUnits;
  std::vector<eng::Handle<eng::ui::Image>> _valuesUnits;
};
