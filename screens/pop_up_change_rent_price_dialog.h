#pragma once
// The rent price pop-up "PopUpChangeRentPriceDialog": the daily price of a rent point as a whole number up
// to kMaxPrice, saved to the server; once saved, an open owner screen is filled again for the point.
#include <cstdint>
#include <optional>
#include <string>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class InputField;
}  // namespace eng::ui
class BuildPoint;

class PopUpChangeRentPriceDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpChangeRentPriceDialog";
  static constexpr const char* kWindowName = "PopUpChangeRentPriceDialog";
  static constexpr int64_t kMaxPrice = 10000;
  static constexpr int64_t kDefaultPrice = 100;
  static inline eng::Handle<PopUpChangeRentPriceDialog> Instance;

  PopUpChangeRentPriceDialog() { _ticks = true; }
  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Update() override;

  void Init(BuildPoint* buildPoint);
  eng::ui::Button* GetSaveButton() const { return _saveButton.get(); }

  // The text as a whole number; none when it does not read as one.
  static std::optional<int64_t> WholeNumber(const std::string& text);

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton, _saveButton;
  eng::Handle<eng::ui::InputField> _textInput;

 private:
  void Save();

  eng::Handle<BuildPoint> _point;
};
