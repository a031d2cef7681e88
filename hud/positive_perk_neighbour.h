#pragma once
// A produced-perk row of the neighbour screen: picture, name, stock and its alliance or full-warehouse mark.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class PositivePerkNeighbour : public eng::Component {
 public:
  void Init(const std::string& instancePerkId);
  bool Check(const std::string& instancePerkId) const { return instancePerkId == _instancePerkId; }
  // The stock of the current record, every frame.
  void Update() override;

  eng::Handle<eng::ui::Image> _iconImage;
  eng::Handle<eng::ui::Text> _countTextArea, _perkNameTextArea;
  eng::Handle<eng::GameObject> _allianceGO, _badAllianceGO, _fullWarehouseGO;

 private:
  std::string _instancePerkId;
};
