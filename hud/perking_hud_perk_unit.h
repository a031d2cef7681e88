#pragma once
// One perk row of the own-building screen: a produced line (opens its sale-price pop-up) or a need (opens the
// need panel), with its progress and call-to-action marks.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class PerkingHUDPerkUnit : public eng::Component {
 public:
  void Init(bool isPositive, const std::string& buildInstanceId, const std::string& perkInstanceId);
  // Refreshes the row from its record; the screen calls it once per frame.
  void Check();

  bool IsDemanded() const;
  bool IsLinked() const;
  bool IsPositive() const { return _isPositive; }
  const std::string& GetPerkInstanceId() const { return _perkInstanceId; }
  eng::ui::Button* GetPerkButton() const { return _perkButton.get(); }

  // Template wiring.
  eng::Handle<eng::ui::Image> _perkImage;
  eng::Handle<eng::ui::Button> _perkButton;
  eng::Handle<eng::ui::Image> _fillImage;
  eng::Handle<eng::ui::Image> _cta, _ctaForSlow, _ctaFull;
  eng::Handle<eng::GameObject> _ctaDemanded;
  eng::Handle<eng::ui::Text> _perkLabelTextArea;
  eng::Handle<eng::ui::Text> _perkCountTextArea;  // optional

 private:
  bool _isPositive = false;
  std::string _perkInstanceId;
  float _startFillAmount = 0;
  float _fillSpeed = 0;
};
