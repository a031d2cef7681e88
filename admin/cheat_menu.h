#pragma once
// The developers' cheat menu with its info line. Texts given while no menu is enabled are kept (the last
// one) and shown when a menu is next enabled.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

class CheatMenu : public eng::Component {
 public:
  static inline CheatMenu* Instance = nullptr;

  static void SetInfo(const std::string& info);

  void OnEnable() override;
  void OnDisable() override;

  eng::Handle<eng::ui::Text> _infoText;

 private:
  static inline std::string _cashedInfo;
};
