#pragma once
// The curator's speech box ("TutorPopUpCurator", pop-up layer): a message, one of three character figures and
// an OK button that closes it, over a dimmed background whose alpha each message sets.
#include <string>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class TutorPopUpCurator : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "TutorPopUpCurator";
  static constexpr const char* kWindowName = "TutorPopUpCurator";

  enum class CuratorType { None = 0, Type_0 = 1, Type_1 = 2, Type_2 = 3 };

  // The shown pop-up; none when none is shown.
  static inline eng::Handle<TutorPopUpCurator> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // An empty label shows the localized "TutorPopUpCurator_ButtonLabel".
  void Init(const std::string& message, CuratorType curatorType, const std::string& buttonLabel);
  void Init(const std::string& message, CuratorType curatorType);
  // Moves the box by the offset once (the window is new for each message).
  void SetOffset(eng::Vector3 offset);
  eng::ui::Button* GetOkButton() const { return _okButton.get(); }
  eng::ui::Image* GetBackground() const { return _background.get(); }

  // Set by the template.
  eng::Handle<eng::ui::Text> _messageTextArea;
  eng::Handle<eng::ui::Button> _okButton;
  eng::Handle<eng::ui::Text> _buttonLabel;
  eng::Handle<eng::GameObject> _curator0GO, _curator1GO, _curator2GO;
  eng::Handle<eng::ui::Image> _background;
  eng::Handle<eng::Transform> _rootTrans;
  eng::Vector3 _offset{0, 0, 0};
};
