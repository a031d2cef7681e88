#pragma once
// One perk of a building-type row: the perk's name (green for a produced kind, red otherwise), how many the
// type makes and how many it needs of it. A count of 0 leaves that entry out when the row is sent.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

class BuildsEditorPerkUnitHUD : public eng::Component {
 public:
  // Fills the row; the kind colour comes from the last perk list.
  void Init(const std::string& perkName, const std::string& perkId, int64_t count, double need);
  bool GetIsPositive() const { return _isPositive; }
  const std::string& GetPerkId() const { return _perkId; }
  // The produced count (a whole number) and the needed count (may be a fraction); false when the field
  // does not read.
  bool GetPerkCount(int64_t& count) const;
  bool GetNeedCount(double& need) const;

  eng::Handle<eng::ui::Text> _labelTextArea;
  eng::Handle<eng::ui::InputField> _countInputField, _needInputField;

 private:
  std::string _perkId;
  bool _isPositive = false;
};
