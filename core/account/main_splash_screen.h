#pragma once
// The splash window ("SplashScreen", main layer) shown from the first frame until the main HUD replaces it:
// the loading message and the version line.
#include <string>

#include "core/ui/abstract_window.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"

namespace eng::ui {
class Text;
}

class MainSplashScreen : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "MainSplashScreen";
  static eng::Handle<MainSplashScreen> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void SetMessage(const std::string& message);
  // "Client: 8", a line break and "Server: " with the settings version; coloured by whether they match.
  void SetBuildInfo();

  // Set by the template.
  eng::Handle<eng::ui::Text> _textArea;
  eng::Handle<eng::ui::Text> _buildInfoArea;
  eng::Color _productionColor{0, 0, 0, 0};
  eng::Color _wrongVersionColor{0, 0, 0, 0};

 private:
  eng::ListenerId _buildInfoListener = 0;
};
