#pragma once
// A money text handed to the world money effect on every money change, which counts it up to the new amount.
#include "engine/core/component.h"

namespace eng::ui {
class Text;
}

class MoneyShower : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // Set by the template.
  eng::ui::Text* _textArea = nullptr;
};
