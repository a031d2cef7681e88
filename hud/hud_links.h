#pragma once
// What the main HUD and the building store ask of parts of the client that provide it later: the journal and
// rating-board calls, the screen effects, the screen-space markers with their per-frame pass, the avatar
// pictures, the city's team colours and temporary materials, the region's building statistics, and the build
// lighting.
// Each slot starts with a stand-in that logs once that the service is not there and does nothing (it calls
// no callback); the part that provides the service sets its slot.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene3d/material.h"
#include "world/complex_colorized.h"

class AbstractWindow;
class BuildPoint;
namespace eng {
class Transform;
}
namespace eng::ui {
class Canvas;
class RectTransform;
}  // namespace eng::ui

class HudLinks {
 public:
  // Logins of the region's rating board, best first.
  using BoardUsers = std::vector<std::string>;

  // The player's event journal; both callbacks may be empty.
  static std::function<void(Callback onSuccess, Callback onFailure)> RequestJournal;
  // The region's rating board.
  static std::function<void(std::function<void(const BoardUsers&)> onSuccess, Callback onFailure)> RequestLeaderboard;
  // The shared canvas of screen effects.
  static std::function<void()> InitEffectsCanvas;
  // A world effect drawn in screen space at a world point of the interface, delay seconds late.
  static std::function<void(const std::string& effect, eng::Vector3 point, float delay)> PlayWorldEffect;
  // The shared instance of a canvas effect, played at a world point of the interface.
  static std::function<void(const std::string& effect, eng::Vector3 point)> PlayCanvasEffect;
  // The cull bounds of the screen-space markers.
  static std::function<void(eng::ui::Canvas* canvas, eng::ui::RectTransform* rect)> InitMarkerCull;
  // Spawns the unkeyed marker of that template following target, with text, and starts its fade-up death;
  // false when none was spawned.
  static std::function<bool(const std::string& marker, eng::Transform* target, const std::string& text, float speed,
                            float life)>
      SpawnFadingMarker;
  // The per-frame pass that turns building markers into screen-space markers.
  static std::function<void()> MarkerPass;
  // Fills the award dialog just opened with the reward of the rating board.
  static std::function<void(AbstractWindow* dialog, const LoginController::Response::Data::Reward& reward)>
      InitAwardMoney;
  // Sprite name of the player's avatar picture; empty when there is none.
  static std::function<std::string()> ActualAvatarSprite;
  // Raised after the player's new avatar was saved.
  static eng::Event<> OnAvatarChanged;

  // The city's recolouring modes that the HUD's windows announce.
  using ColorMask = ComplexColorized::MaskType;
  // Raises the colour mask over the city. This slot, the temporary materials, the temporary arcs and the
  // statistics are set from the start.
  static std::function<void(ColorMask mask)> ChangeColorMask;
  // Every building wears its street's colour again.
  static std::function<void()> UpdateAllTeamColors;
  // The building on that point shows material instead of its team colours until the temporary materials are
  // removed; updateAfter puts the team colours back on.
  static std::function<void(BuildPoint* point, eng::MaterialPtr material)> SetMaterialTemporaly;
  static std::function<void(bool updateAfter)> UnsetMaterialTemporalyAll;
  // A temporary arc from one build point's building to another's, and the removal of every temporary arc.
  static std::function<void(BuildPoint* from, BuildPoint* to)> EmitTemporaryArc;
  static std::function<void()> ClearTemporaryArcs;
  // Balance by building id of the region's buildings.
  using BuildStatistics = std::map<std::string, int64_t>;
  static std::function<void(const std::string& regionId, std::function<void(const BuildStatistics&)> onSuccess,
                            Callback onFailure)>
      RequestBuildStatistics;

  // Every slot back to its stand-in, with its once-only log line armed again.
  static void UseStandIns();
};
