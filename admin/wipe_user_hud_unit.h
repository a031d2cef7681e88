#pragma once
// One row of the wipe tool: a street owner's id and street name, and the button that asks to wipe him.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class WipeEditor;

class WipeUserHUDUnit : public eng::Component {
 public:
  // Shows id + "_" + userName and binds the wipe button to the tool's question for id.
  void Init(const std::string& id, const std::string& userName);
  const std::string& Label() const { return _label; }

  eng::Handle<WipeEditor> _wipeEditor;
  eng::Handle<eng::ui::Text> _idTextArea;
  eng::Handle<eng::ui::Button> _wipeButton;

 private:
  std::string _label;
};
