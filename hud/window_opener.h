#pragma once
// Opens windows by template name for the HUD's controls. A window whose template is not in the client
// yet is logged and nothing changes: the current window stays on screen.
#include <string>

#include "core/ui/window_action.h"

class AbstractWindow;

class WindowOpener {
 public:
  static bool Exists(const std::string& windowName);
  static void ShowMain(const std::string& windowName, WindowAction<AbstractWindow> onStart = {});
  static void ShowSecond(const std::string& windowName);
  static void ShowPopUp(const std::string& windowName, WindowAction<AbstractWindow> onStart = {});
  static void ShowPopUpProtected(const std::string& windowName);
};
