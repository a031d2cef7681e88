#pragma once
// A needed-perk row of the neighbour screen: picture, name and the no-supplier mark.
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

class NegativePerkNeighbour : public eng::Component {
 public:
  NegativePerkNeighbour() { _ticks = false; }
  void Init(const std::string& instancePerkId);
  bool Check(const std::string& instancePerkId) const { return instancePerkId == _instancePerkId; }

  eng::Handle<eng::ui::Image> _iconImage;
  eng::Handle<eng::ui::Text> _perkNameTextArea;
  eng::Handle<eng::GameObject> _noAllianceGO;

 private:
  std::string _instancePerkId;
};
