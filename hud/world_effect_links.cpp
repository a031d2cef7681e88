#include "hud/world_effect_links.h"

#include "hud/hud_links.h"
#include "world/avatar_controller.h"
#include "world/dynamic_canvas_effect.h"
#include "world/dynamic_world_effect.h"

void WorldEffectLinks::Install() {
  HudLinks::InitEffectsCanvas = DynamicCanvasEffect::InitCanvas;
  HudLinks::PlayWorldEffect = [](const std::string& effect, eng::Vector3 point, float delay) {
    if (delay > 0)
      DynamicWorldEffect::PlayInScreenSpace(effect, point, delay);
    else
      DynamicWorldEffect::PlayInScreenSpace(effect, point);
  };
  HudLinks::PlayCanvasEffect = [](const std::string& effect, eng::Vector3 point) {
    DynamicCanvasEffect::PlayInScreenSpace(effect, point, false);
  };
  HudLinks::ActualAvatarSprite = [] {
    return AvatarController::Instance ? AvatarController::Instance->GetActualSprite() : std::string();
  };
  static eng::ListenerId bridge{};
  AvatarController::OnAvatarChanged.Remove(bridge);
  bridge = AvatarController::OnAvatarChanged.Add([] { HudLinks::OnAvatarChanged.Raise(); });
}
