#pragma once
// The admin program's menu of editor screens. Each tool joins with Add (its label and its screen's
// template); a tap on its button hides the menu and shows the screen, whose "Menu" button comes back.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"

class AdminMenu : public eng::Component {
 public:
  struct Screen {
    std::string label;
    eng::Template screen;
  };
  static void Add(std::string label, eng::Template screen);
  static const std::vector<Screen>& Screens() { return _screens; }
  static void ClearForTests() { _screens.clear(); }

  static inline eng::Handle<AdminMenu> Instance;

  void OnEnable() override { Instance = this; }
  void OnDisable() override {
    if (Instance.get() == this) Instance = {};
  }

  // Shows the screen of this label; false when no tool has it.
  bool Open(const std::string& label);
  // Closes the open screen and shows the menu again.
  void Back();
  eng::GameObject* OpenScreen() const { return _open.get(); }

  eng::Handle<eng::GameObject> _menuPanel;
  eng::Handle<eng::Transform> _screenParent;

 private:
  static inline std::vector<Screen> _screens;
  eng::Handle<eng::GameObject> _open;
};
