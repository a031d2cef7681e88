#pragma once
// The racket window ("MafiaMainHUD", main layer): first the gather-intel panel, whose button buys a list of
// possible victims behind a radar animation, then one row per victim. The last list is kept for the life of
// the process and shown again when the window comes back from the fortune wheel.
#include <optional>
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "core/ui/coroutine_animation.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"
#include "game/racket_controller.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui
class SwipeHider;

class MafiaMainHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "MafiaMainHUD";
  using Victims = std::vector<RacketController::RacketVictim>;

  // The last victim list; empty at process start.
  static inline Victims _cashedInfo;

  // Binds the hide controls to the main HUD and collapses both panels at once.
  void Show(Callback onDone = {}) override;
  // The gather-intel look: its button, priced, enabled exactly when the money pays the list.
  void InitAsDisabled();
  // A given list replaces the cached one; then the cached list is shown.
  void InitAsActive(const std::optional<Victims>& response);
  // With cashed the cached list, else a freshly bought one, in the expanded victims panel.
  void InitAsActive(bool cashed);
  // The radar animation, then the list is bought; one at a time.
  void StartRadarAnimation();
  // Rebuilds the rows: one per victim other than the player, or the no-victims dimmer for no list at all.
  void UpdateInfo(const Victims& victimList);

  const std::vector<eng::Handle<eng::GameObject>>& SpawnedUnits() const { return _spawnedUnits; }
  bool RadarRunning() const { return _radarRunning; }

  // Set by the template.
  eng::Handle<SwipeHider> _hider;
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::Animator> _animator;
  std::string _trigger = "Radar";
  float _animationTime = 3;
  CoroutineAnimation::LayoutScaleble _gatherIntelContent{nullptr};
  CoroutineAnimation::LayoutScaleble _victimsContent{nullptr};
  eng::Handle<eng::ui::Button> _gatherIntel;
  eng::Handle<eng::ui::Text> _gatherIntelLabel;
  eng::Template _unitToClone;  // carries a MafiaVictimUnit
  eng::Handle<eng::Transform> _unitsParent;
  eng::Handle<eng::GameObject> _noVictimsDimmer;

 private:
  eng::Task RadarAnimation();

  std::vector<eng::Handle<eng::GameObject>> _spawnedUnits;
  bool _radarRunning = false;
};
