#pragma once
// The developers' cheat menu with its info line. Texts given while no menu is enabled are kept (the last
// one) and shown when a menu is next enabled; the cheat buttons start hidden.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

class CheatMenu : public eng::Component {
 public:
  static inline CheatMenu* Instance = nullptr;

  static void SetInfo(const std::string& info);

  void OnEnable() override;
  void OnDisable() override;

  // Shows or hides every cheat button.
  void ShowHide();
  void UnlockAll();
  // Asks the server for the cached profile's level + 1.
  void AddLevel();
  // Pedestrians on or off.
  void FlipHumand();

  std::vector<eng::Handle<eng::GameObject>> _cheatButtons;
  eng::Handle<eng::ui::Text> _infoText;

 private:
  static inline std::string _cashedInfo;
};
