#pragma once
// A text holder for loading messages; nothing in the game writes to it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

class LoadingInfo : public eng::Component {
 public:
  static inline LoadingInfo* Instance = nullptr;

  void OnEnable() override { Instance = this; }
  void OnDisable() override {
    if (Instance == this) Instance = nullptr;
  }
  void SetMessage(const std::string& message) {
    if (_textArea) _textArea->SetText(message);
  }

  eng::Handle<eng::ui::Text> _textArea;
};
