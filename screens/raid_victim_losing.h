#pragma once
// The lost-building notice "RaidVictimLosing": which building a raider took, his name and the orders it took;
// the magnifier swings over the picture.
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "game/builds_controller.h"

namespace eng::ui {
class Button;
class RectTransform;
class Text;
}  // namespace eng::ui

class RaidVictimLosing : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "RaidVictimLosing";
  static constexpr const char* kWindowName = "RaidVictimLosing";
  static inline eng::Handle<RaidVictimLosing> Instance;

  RaidVictimLosing() { _ticks = true; }

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Update() override;
  // Fills the notice from the building's record after the raid.
  void Init(const BuildsController::Build& newBuild);

  // Set by the template.
  std::vector<eng::Handle<eng::ui::Button>> _hideButtons;
  eng::Handle<eng::ui::Text> _infoText, _raiderName, _attacksCount;
  eng::Handle<eng::ui::RectTransform> _magnifier;
  eng::Vector2 _magnifierAncoredPosition1{}, _magnifierAncoredPosition2{};
};
