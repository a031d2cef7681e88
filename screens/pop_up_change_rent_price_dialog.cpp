/*
 * Edits the rent price of one point. Init remembers the point and writes its current price, Update
 * caps what is typed, and Save sends the number with the point's street and position. The success
 * reply refreshes the streets and then closes the pop-up, which refills an open owner screen.
 */
#include "screens/pop_up_change_rent_price_dialog.h"

#include <charconv>

#include "core/services/analytics_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/streets_controller.h"
#include "screens/second_expanded_rent_owner.h"
#include "world/build_point.h"

std::optional<int64_t> PopUpChangeRentPriceDialog::WholeNumber(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "250" gives 250, while "250a" stops at the letter and gives
  // none. Empty text and numbers too large for 64 bits give none as well.
  if (text.empty() || error != std::errc() || rest != end) return std::nullopt;
  return value;
}

void PopUpChangeRentPriceDialog::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
}

void PopUpChangeRentPriceDialog::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = {};
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpChangeRentPriceDialog::Init(BuildPoint* buildPoint) {
  _point = buildPoint;
  if (!buildPoint) return;
  const BuildPoint::ServerPosition position = buildPoint->GetServerPosition();
  int64_t price = -1;
  const bool priced = StreetsController::TryToGetRentPrice(buildPoint->GetOwnerId(), position.x, position.y, price);
  // A point with no stored price starts from the default, so the -1 above never reaches the field.
  if (_textInput) _textInput->SetText(std::to_string(priced ? price : kDefaultPrice));
  if (_saveButton) {
    _saveButton->onClick.RemoveAllListeners();
    _saveButton->onClick.AddListener([this] { Save(); });
  }
}

void PopUpChangeRentPriceDialog::Update() {
  if (_textInput) {
    const std::optional<int64_t> price = WholeNumber(_textInput->text());
    // Typing 12500 turns into 10000 on the next tick. Text that does not read as a number is left
    // alone, so the field can be emptied while typing.
    if (price && *price > kMaxPrice) _textInput->SetText(std::to_string(kMaxPrice));
  }
  if (_saveButton) _saveButton->SetInteractable(true);
}

void PopUpChangeRentPriceDialog::Save() {
  if (_saveButton) _saveButton->SetInteractable(false);
  const std::optional<int64_t> price = _textInput ? WholeNumber(_textInput->text()) : std::nullopt;
  BuildPoint* point = _point.get();
  // An unreadable price or a point that no longer exists closes the pop-up with nothing sent.
  if (!price || !point) {
    Hide();
    return;
  }
  const BuildPoint::ServerPosition position = point->GetServerPosition();
  eng::Handle<PopUpChangeRentPriceDialog> self(this);
  StreetsController::SetRentPrice(
      *price, point->StreetId, position.x, position.y,
      [self, target = _point] {
        StreetsController::UpdateStreets({}, {});
        // A reply after the pop-up was closed changes nothing on screen.
        if (!self || Instance.get() != self.get()) return;
        self->Hide([target] {
          if (SecondExpandedRentOwner::Instance && target) SecondExpandedRentOwner::Instance->InitAsCatalog(target.get());
          AnalyticsManager::SendSimpleEvent("RentPriceSetted");
        });
      },
      {});
}
