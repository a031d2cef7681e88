#pragma once
// One supplier offer row of the purchase dialog: the offered kind, its stock and price, and a selection frame.
// At most one row is selected at a time.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/build_controller.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class BuyProductsUnit : public eng::Component {
 public:
  static inline eng::Handle<BuyProductsUnit> SelectedUnit;

  void Init(const BuildController::Connection& connection, std::function<void()> onSelected);
  void Select();
  void Unselect();
  bool CheckById(const std::string& perkId) const { return perkId == _perkId; }
  const std::string& GetPerkId() const { return _perkId; }
  const std::string& GetBuildId() const { return _buildId; }

  // Template wiring.
  eng::Handle<eng::ui::Text> _countTextArea, _costTextArea;
  eng::Handle<eng::GameObject> _selectorGO;  // optional
  eng::Handle<eng::ui::Image> _mainImage;
  eng::Handle<eng::ui::Button> _selectButton;

 private:
  std::string _perkId;
  std::string _buildId;
};
