#pragma once
// The quest window ("QuestUI", main layer): a card per filled quest slot and the main-quest card. A pull of
// its panel downwards, or its back button, returns to the main HUD.
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"

namespace eng {
class Transform;
}
namespace eng::ui {
class Button;
class VerticalLayoutGroup;
}  // namespace eng::ui
class QuestUnit;
class SwipeHider;

class SecondQuestUI : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "SecondQuestUI";
  static constexpr const char* kWindowName = "QuestUI";
  static inline eng::Handle<SecondQuestUI> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // Rebuilds the cards from the keeper's slots.
  void Init();
  // The card at index; none past the cards.
  QuestUnit* GetUnit(int index) const;

  // Template wiring.
  eng::Handle<SwipeHider> _hider;
  eng::Handle<eng::ui::Button> _backButton;  // the hider's close button
  eng::Template _unitToClone;
  eng::Handle<eng::Transform> _unitsParent;
  eng::Handle<eng::ui::VerticalLayoutGroup> _vertGroup;

 private:
  std::vector<eng::Handle<QuestUnit>> _units;
};
