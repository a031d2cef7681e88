#pragma once
// The character message pop-up: a drawn character with one of three faces tells one short message, with an
// optional amount and one button. The messages are named cases set on the window template; code names the
// case and gives the amount and an optional extra action of the button, which runs after the dialog closed.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/ui/button.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class BankDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "BankDialog";

  enum class FaceType { positive = 0, happy = 1, unhappy = 2 };

  struct Case {
    std::string name;
    std::string label;
    std::string message;
    bool needAmount = false;
    FaceType faceType = FaceType::positive;
    std::string buttonLabel;

    Case() = default;
    Case(std::string name, std::string label, std::string message, bool needAmount, FaceType faceType,
         std::string buttonLabel);
    // A case built in code, named "CustomCase".
    Case(std::string label, std::string message, bool needAmount, FaceType faceType, std::string buttonLabel);
  };

  struct Face {
    FaceType _faceType = FaceType::positive;
    eng::Handle<eng::GameObject> _faceObject;
  };

  // The shown dialog of this class or a subclass; none when none is shown.
  static eng::Handle<BankDialog> Instance;

  // Opens the dialog of the class on the pop-up layer and writes the case into it as it opens; onClick joins
  // the OK button through Init, or after it when addToOk.
  template <class T>
  static void ShowCase(const std::string& caseName, int64_t amount, Callback onClick, bool addToOk);
  static void ShowBankCase(const std::string& caseName, int64_t amount, Callback onClick, bool addToOk) {
    ShowCase<BankDialog>(caseName, amount, std::move(onClick), addToOk);
  }

  // Binds the OK and hide controls to close the dialog, then shows it.
  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Init(const std::string& caseName, int64_t amount);
  void Init(const std::string& caseName, int64_t amount, Callback onClick);
  // Writes the case and the amount; onClick joins the OK button after its closing listener.
  virtual void Init(const Case& customCase, Callback onClick, int64_t amount);
  // The first case of that name; the first case of all, with an error line, when there is none.
  Case GetCase(const std::string& name) const;
  eng::ui::Button* GetOkButton() const { return _okButton.get(); }

  // Set by the template; _buttonLabel and _hideButton may stay empty.
  std::vector<Case> _cases;
  std::vector<Face> _faces;
  eng::Handle<eng::ui::Text> _label;
  eng::Handle<eng::ui::Text> _message;
  eng::Handle<eng::GameObject> _amountOfLossContainer;
  eng::Handle<eng::ui::Text> _amountOfLossValue;
  bool _useCoin = true;
  eng::Handle<eng::ui::Button> _okButton;
  eng::Handle<eng::ui::Text> _buttonLabel;
  eng::Handle<eng::ui::Button> _hideButton;
};

template <class T>
void BankDialog::ShowCase(const std::string& caseName, int64_t amount, Callback onClick, bool addToOk) {
  PopUpLayerController::ShowWindow<T>([caseName, amount, onClick = std::move(onClick), addToOk](T* dialog) {
    if (!dialog) return;
    if (!addToOk) {
      dialog->Init(caseName, amount, onClick);
      return;
    }
    dialog->Init(caseName, amount);
    if (onClick && dialog->GetOkButton()) dialog->GetOkButton()->onClick.AddListener(onClick);
  });
}
