#pragma once
// A one-line notice ("RaidAttackerIntro", "RaidAttackerLosing": two templates with this component): its
// text, and buttons that all close it.
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class PopUpSimpleOk : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpSimpleOk";

  // The shown notice; none when none is shown.
  static inline eng::Handle<PopUpSimpleOk> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // The text is rich text: names of other players in it come escaped.
  void Init(const std::string& infoText);

  // Set by the template.
  std::vector<eng::Handle<eng::ui::Button>> _hideButtons;
  eng::Handle<eng::ui::Text> _infoText;
};
